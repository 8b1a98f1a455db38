// Fitting straight-walled tiers to a profile curve and solving them.
#include "profile/ProfileFit.h"

#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "profile/ProfileTexts.h"
#include "profile/TierEndSearch.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The factor by which the panel reads centimetres as inches.
constexpr double CmToInches = 0.39370078740157477;

// Samples along a wall before the largest distance is refined.
constexpr int DeviationSamples = 64;
// Candidate ends per tier of the first, bottom-up fit, among which the fewest are sought.
constexpr int EndsPerTier = 96;
// On a grid, where each height holds several candidates, fewer heights.
constexpr int GridEndsPerTier = 24;
// Grid diameters kept as candidates at one height: those nearest the curve.
constexpr std::size_t DiametersPerLevel = 12;

// Sizes stay far below the range where squaring would overflow, so no hypot is needed.
double Length(double dr, double dz) {
    return std::sqrt(dr * dr + dz * dz);
}

double Distance(const HalfPlanePoint& a, const HalfPlanePoint& b) {
    return Length(a.Radius - b.Radius, a.Z - b.Z);
}

// Distance of p from the segment from a to b.
double DistanceFromSegment(const HalfPlanePoint& p, const HalfPlanePoint& a,
                           const HalfPlanePoint& b) {
    const double ur = b.Radius - a.Radius, uz = b.Z - a.Z;
    const double length2 = ur * ur + uz * uz;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((p.Radius - a.Radius) * ur + (p.Z - a.Z) * uz) / length2, 0.0, 1.0);
    return Length(p.Radius - (a.Radius + t * ur), p.Z - (a.Z + t * uz));
}

HalfPlanePoint CurvePoint(const CProfile& profile, double z) {
    return {profile.Diameter(z) / 2.0, z};
}

// The largest of f over [lo, hi]: the best of evenly spaced samples, then a golden-section
// search between its neighbours, where f rises to one peak.
template <typename F> double LargestOver(double lo, double hi, F f) {
    if (!(hi > lo))
        return f(lo);
    int best = 0;
    double largest = 0.0;
    const double step = (hi - lo) / DeviationSamples;
    for (int k = 0; k <= DeviationSamples; ++k) {
        const double v = f(k == DeviationSamples ? hi : lo + step * k);
        if (k == 0 || v > largest) {
            largest = v;
            best = k;
        }
    }
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = lo + step * std::max(0, best - 1), b = std::min(hi, lo + step * (best + 1));
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = f(c), fd = f(d);
    for (int i = 0; i < 80 && b - a > 1e-12 * (hi - lo); ++i) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return std::max({largest, fc, fd});
}

// The distance of p from the curve. The nearest curve point lies no farther away in height than
// the curve's point at p's own height, so only that band is searched.
double DistanceFromCurve(const CProfile& profile, const HalfPlanePoint& p) {
    const double level = std::clamp(p.Z, 0.0, profile.Height());
    const double reach = Distance(p, CurvePoint(profile, level));
    if (reach == 0.0)
        return 0.0;
    const double lo = std::max(0.0, p.Z - reach), hi = std::min(profile.Height(), p.Z + reach);
    return -LargestOver(lo, hi, [&](double z) { return -Distance(p, CurvePoint(profile, z)); });
}

// The tier ends from the foot up, each tier reaching as high as its wall stays within the
// tolerance; the number of tiers, or -1 when more than most would be needed.
int GreedyEnds(const CProfile& profile, double tolerance, int most, std::vector<double>& ends) {
    const double height = profile.Height();
    ends.assign(1, 0.0);
    double z0 = 0.0;
    while (z0 < height) {
        if (static_cast<int>(ends.size()) > most)
            return -1;
        double z1 = height;
        if (WallDeviation(profile, z0, height) > tolerance) {
            double lo = z0, hi = height;
            for (int i = 0; i < 200 && hi - lo > 1e-11 * height; ++i) {
                const double mid = lo + (hi - lo) / 2.0;
                if (WallDeviation(profile, z0, mid) > tolerance)
                    hi = mid;
                else
                    lo = mid;
            }
            z1 = lo;
        }
        if (!(z1 > z0))
            return -1;
        ends.push_back(z1);
        z0 = z1;
    }
    return static_cast<int>(ends.size()) - 1;
}

// The greedy ends with the smallest tolerance that still needs no more of them: the slack is
// spread over every tier instead of leaving a sliver on top.
void SpreadGreedyEnds(const CProfile& profile, double tolerance, int fewest,
                      std::vector<double>& ends) {
    if (fewest <= 1)
        return;
    double lo = 0.0, hi = tolerance;
    for (int i = 0; i < 30; ++i) {
        const double mid = lo + (hi - lo) / 2.0;
        std::vector<double> tighter;
        if (GreedyEnds(profile, mid, fewest, tighter) >= 0)
            hi = mid;
        else
            lo = mid;
    }
    GreedyEnds(profile, hi, fewest, ends);
}

// Heights from the foot to the top, perTier to each tier of a first fit, so that the search
// looks as closely where the curve bends hard as where it runs straight.
std::vector<double> SearchHeights(const std::vector<double>& ends, int perTier) {
    std::vector<double> heights;
    for (std::size_t k = 0; k + 1 < ends.size(); ++k)
        for (int s = 0; s < perTier; ++s)
            heights.push_back(ends[k] + (ends[k + 1] - ends[k]) * s / perTier);
    heights.push_back(ends.back());
    return heights;
}

// The curve at these heights and halfway between them, held to the profile.
std::vector<HalfPlanePoint> CurveSamples(const CProfile& profile, std::vector<double> heights) {
    const double height = profile.Height();
    for (double& z : heights)
        z = std::clamp(z, 0.0, height);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::vector<HalfPlanePoint> samples;
    for (std::size_t k = 0; k < heights.size(); ++k) {
        if (k > 0)
            samples.push_back(CurvePoint(profile, (heights[k - 1] + heights[k]) / 2.0));
        samples.push_back(CurvePoint(profile, heights[k]));
    }
    return samples;
}

// Runs the search with the smallest tolerance, between lo and hi, at which it still needs no
// more than fewest walls; hi must allow them.
void SpreadSearch(const EndSearchInput& search, double lo, double hi, int fewest, int rounds,
                  std::vector<EndChoice>& path) {
    FewestEnds(search, hi, fewest, path);
    for (int i = 0; i < rounds; ++i) {
        const double mid = lo + (hi - lo) / 2.0;
        std::vector<EndChoice> tighter;
        if (FewestEnds(search, mid, fewest, tighter) >= 0) {
            hi = mid;
            path = tighter;
        } else {
            lo = mid;
        }
    }
}

// The fewest ends on the curve within the tolerance: the bottom-up fit, unless a shortest path
// over candidate ends near its ones needs fewer (near an inflection the heights a wall can
// reach are no single interval, and the bottom-up choice is not always the best). -1 when more
// than the most tiers would be needed.
int FewestCurveEnds(const CProfile& profile, double tolerance, std::vector<double>& ends) {
    const int greedy = GreedyEnds(profile, tolerance, MaxProfileTiers, ends);
    if (greedy <= 1)
        return greedy;
    const std::vector<double> first = ends;
    EndSearchInput search;
    const std::vector<double> heights = SearchHeights(first, EndsPerTier);
    search.Curve = CurveSamples(profile, heights);
    for (double z : heights)
        search.Levels.push_back({EndCandidate{CurvePoint(profile, z), 0.0}});
    // The samples stand for the curve to a small part of the tolerance; a wall that strays
    // between them is tried again with a little less.
    for (double share : {1.0, 0.999, 0.99}) {
        std::vector<EndChoice> path;
        const int fewer = FewestEnds(search, tolerance * share, greedy - 1, path);
        if (fewer < 0)
            break;
        SpreadSearch(search, 0.0, tolerance * share, fewer, 12, path);
        std::vector<double> chosen;
        for (const EndChoice& end : path)
            chosen.push_back(heights[static_cast<std::size_t>(end.Level)]);
        bool within = true;
        for (std::size_t k = 0; k + 1 < chosen.size() && within; ++k)
            within = WallDeviation(profile, chosen[k], chosen[k + 1]) <= tolerance;
        if (within) {
            ends = chosen;
            return fewer;
        }
    }
    SpreadGreedyEnds(profile, tolerance, greedy, ends);
    return greedy;
}

// A tier end on the grid: its height and diameter as steps.
struct GridEnd {
    long long Z = 0;
    long long Diameter = 0;
};

// The candidate ends on the grid: at grid heights (every one, or those nearest the search
// heights when the grid is far finer than the tiers), the grid diameters about the curve's
// there.
EndSearchInput GridSearch(const CProfile& profile, const ProfileGrid& grid, double tolerance,
                          const std::vector<double>& ends, std::vector<std::vector<GridEnd>>& at) {
    const double height = profile.Height();
    const long long top = std::max(1LL, grid.Index(height));
    const std::vector<double> heights = SearchHeights(ends, GridEndsPerTier);
    std::vector<long long> steps;
    if (top < static_cast<long long>(2 * heights.size())) {
        for (long long k = 0; k <= top; ++k)
            steps.push_back(k);
    } else {
        for (double z : heights)
            steps.push_back(std::clamp(grid.Index(z), 0LL, top));
        steps.push_back(top);
        std::sort(steps.begin(), steps.end());
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    }
    std::vector<double> sampled = heights;
    for (long long k : steps)
        sampled.push_back(grid.Value(k));
    EndSearchInput search;
    search.Curve = CurveSamples(profile, sampled);
    search.EndsOffTheCurve = true;
    at.clear();
    for (std::size_t l = 0; l < steps.size(); ++l) {
        const double z = grid.Value(steps[l]);
        // The diameters the curve takes halfway to the neighbouring heights, a step more either
        // way.
        const double below = l == 0 ? z : (grid.Value(steps[l - 1]) + z) / 2.0;
        const double above = l + 1 == steps.size() ? z : (grid.Value(steps[l + 1]) + z) / 2.0;
        double least = profile.Diameter(z), most = least;
        for (int s = 0; s <= 8; ++s) {
            const double d = profile.Diameter(below + (above - below) * s / 8.0);
            least = std::min(least, d);
            most = std::max(most, d);
        }
        long long from = std::max(0LL, grid.Index(least) - 1), to = grid.Index(most) + 1;
        // The foot and the top keep the profile's own diameters, as near as the grid comes.
        if (l == 0 || l + 1 == steps.size()) {
            from = to = std::max(
                0LL, grid.Index(l == 0 ? profile.BottomDiameter() : profile.TopDiameter()));
        }
        std::vector<std::pair<EndCandidate, GridEnd>> near;
        for (long long j = from; j <= to && near.size() < 4000; ++j) {
            EndCandidate candidate;
            candidate.Point = {grid.Value(j) / 2.0, z};
            candidate.CurveDistance = DistanceFromCurve(profile, candidate.Point);
            near.push_back({candidate, GridEnd{steps[l], j}});
        }
        // The ends stay as near the curve as the grid lets them, no farther than rounding to
        // it goes (walls could stray less as secants, but a maker reads the ends as points of
        // the curve); the nearest few are kept where the grid cannot keep the tolerance.
        const double within = std::min(tolerance, 0.56 * grid.Value(1));
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return a.first.CurveDistance < b.first.CurveDistance;
        });
        std::size_t keep = 0;
        while (keep < near.size() && keep < DiametersPerLevel &&
               near[keep].first.CurveDistance <= within)
            ++keep;
        near.resize(std::min(near.size(), std::max<std::size_t>(keep, 3)));
        search.Levels.emplace_back();
        at.emplace_back();
        for (const auto& [candidate, end] : near) {
            search.Levels.back().push_back(candidate);
            at.back().push_back(end);
        }
    }
    return search;
}

// The grid ends of heights on the curve: each at the nearest grid height, with the grid
// diameter nearest the curve's there; ends that meet are one.
std::vector<GridEnd> GridEndsNear(const CProfile& profile, const ProfileGrid& grid,
                                  const std::vector<double>& heights) {
    const long long top = std::max(1LL, grid.Index(profile.Height()));
    std::vector<GridEnd> ends;
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const long long z =
            k + 1 == heights.size() ? top : std::clamp(grid.Index(heights[k]), 0LL, top);
        // Ends that round to one height are one end.
        if (!ends.empty() && z <= ends.back().Z)
            continue;
        ends.push_back({z, std::max(0LL, grid.Index(profile.Diameter(grid.Value(z))))});
    }
    return ends;
}

// The fewest grid ends within the tolerance, or, where the grid cannot hold it, the ends that
// stray least. -1 when even that needs more than the most tiers.
int FewestGridEnds(const CProfile& profile, const ProfileGrid& grid, double tolerance,
                   std::vector<GridEnd>& ends) {
    // Moving a wall's ends by up to half a step in height and a quarter in radius moves every
    // point of it by at most 0.56 steps. On a grid much finer than the tolerance, the fewest
    // walls on the curve within what is left of it are therefore still within it on the grid.
    const double step = grid.Value(1);
    if (step * 4.0 <= tolerance) {
        std::vector<double> curveEnds;
        if (FewestCurveEnds(profile, tolerance - 0.56 * step, curveEnds) < 0)
            return -1;
        ends = GridEndsNear(profile, grid, curveEnds);
        return static_cast<int>(ends.size()) - 1;
    }
    std::vector<double> first;
    if (GreedyEnds(profile, tolerance, MaxProfileTiers, first) < 0)
        return -1;
    std::vector<std::vector<GridEnd>> at;
    const EndSearchInput search = GridSearch(profile, grid, tolerance, first, at);
    std::vector<EndChoice> path;
    int fewest = FewestEnds(search, tolerance, MaxProfileTiers, path);
    if (fewest >= 0) {
        SpreadSearch(search, 0.0, tolerance, fewest, 14, path);
    } else {
        // The least tolerance the grid allows at all: doubled until some ends hold it, then
        // halved back.
        double allowed = tolerance;
        for (int i = 0; i < 60 && fewest < 0; ++i) {
            allowed *= 2.0;
            fewest = FewestEnds(search, allowed, MaxProfileTiers, path);
        }
        if (fewest < 0)
            return -1;
        double lo = allowed / 2.0, hi = allowed;
        for (int i = 0; i < 14; ++i) {
            const double mid = lo + (hi - lo) / 2.0;
            std::vector<EndChoice> tighter;
            const int walls = FewestEnds(search, mid, MaxProfileTiers, tighter);
            if (walls >= 0) {
                hi = mid;
                path = tighter;
                fewest = walls;
            } else {
                lo = mid;
            }
        }
    }
    ends.clear();
    for (const EndChoice& end : path)
        ends.push_back(
            at[static_cast<std::size_t>(end.Level)][static_cast<std::size_t>(end.Index)]);
    return fewest;
}

// The count a tier gets from its ends: the one count of every tier, or the one nearest the tile
// width, sized at the tier's foot (at its top where it comes to a point at its foot).
double SizedDiameter(double bottom, double top) {
    return bottom > 0.0 ? bottom : top;
}

int TierTiles(const ProfileFitSettings& settings, double bottom, double top) {
    if (!settings.ByTileWidth)
        return settings.NumTiles;
    return NearestTileCount(SizedDiameter(bottom, top), settings.TileWidth, settings.Thickness,
                            settings.Inscribed, settings.Interior);
}

// Tile fractions tried per tier beyond the longest one whose wall holds the tolerance, tier
// stacks kept per number of tiers, and tiers tried past the first that could close at the top.
constexpr int StripChoices = 4;
constexpr std::size_t StripStates = 96;
constexpr int StripExtraTiers = 6;
// The most strip fractions tried for the wall that closes at the top.
constexpr int StripClosings = 48;

struct StripEnd {
    double Z = 0.0;
    double Diameter = 0.0;
};

struct StripFit {
    // Bottom first; all on the curve but the top one, which may lie off it within the tolerance.
    std::vector<StripEnd> Ends;
    std::vector<int> Parts;
    std::vector<int> Tiles;
    double Worst = 0.0;
};

// The height above z on the curve where a tier from z with that many tiles has a tile height of
// target; -1 where the curve's top comes first.
double ShootStripEnd(const CProfile& profile, const ProfileFitSettings& settings, double z,
                     double target, int tiles) {
    const double height = profile.Height();
    const double d0 = profile.Diameter(z);
    auto tileHeight = [&](double z1) {
        return TierTileHeight(d0, profile.Diameter(z1), z1 - z, tiles, settings);
    };
    // A tile is never shorter along the slant than its tier is high.
    const double reach = std::min(height, z + target);
    constexpr int Steps = 32;
    double lo = z, hi = -1.0;
    for (int k = 1; k <= Steps; ++k) {
        const double z1 = k == Steps ? reach : z + (reach - z) * k / Steps;
        if (tileHeight(z1) >= target) {
            hi = z1;
            break;
        }
        lo = z1;
    }
    if (hi < 0.0)
        return -1.0;
    for (int i = 0; i < 200 && hi - lo > 1e-14 * std::max(1.0, height); ++i) {
        const double mid = lo + (hi - lo) / 2.0;
        if (tileHeight(mid) >= target)
            hi = mid;
        else
            lo = mid;
    }
    return lo + (hi - lo) / 2.0;
}

// The tiers, from the foot up, whose tiles are each the strip width or a whole fraction of it
// high along the slant, their ends on the curve but for the top one, which the last wall aims at
// the curve's top. A search over the stacks of each number of tiers: from every stack's top the
// longest fractions whose walls keep within the tolerance, until one closes at the top within
// it; failing that the stack that strays least. tiles, where it has a count for a tier, is that
// tier's. False when the tiers would be too many.
bool FitStripEnds(const CProfile& profile, const ProfileFitSettings& settings,
                  const std::vector<int>& tiles, StripFit& fit) {
    struct State {
        double Z = 0.0;
        int Parent = -1;
        int Parts = 0;
        int Tiles = 0;
        double Worst = 0.0;
    };
    struct Closing {
        int Level = -1;
        int State = -1;
        int Parts = 0;
        int Tiles = 0;
        double Worst = 0.0;
        HalfPlanePoint End;
    };
    const double height = profile.Height();
    const double tolerance = settings.Tolerance;
    const double strip = settings.Strip;
    const HalfPlanePoint top = CurvePoint(profile, height);
    std::vector<std::vector<State>> levels{{State{}}};
    Closing best, valid;
    int firstClosing = -1;
    for (int level = 0; level < MaxProfileTiers; ++level) {
        const std::vector<State> states = levels.back();
        std::vector<State> next;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const State& state = states[i];
            const double d0 = profile.Diameter(state.Z);
            int count = level < static_cast<int>(tiles.size())
                            ? tiles[static_cast<std::size_t>(level)]
                            : TierTiles(settings, d0, profile.Diameter(state.Z + strip));
            const HalfPlanePoint start{d0 / 2.0, state.Z};
            // The walls aimed at the top whose ends come within twice the tolerance of it.
            const double toTop =
                TierTileHeight(d0, top.Radius * 2.0, height - state.Z, count, settings);
            const double span = Distance(start, top);
            if (toTop > 0.0 && span > 0.0) {
                const double slack = 2.0 * tolerance * toTop / span;
                const double longest = std::min(1e7, strip / (toTop + slack));
                const int from = std::max(1, static_cast<int>(std::floor(longest)));
                const int to =
                    toTop > slack
                        ? static_cast<int>(std::min(1e7, std::ceil(strip / (toTop - slack))))
                        : from + StripClosings;
                for (int parts = from; parts <= std::min(to, from + StripClosings); ++parts) {
                    const double scale = strip / parts / toTop;
                    HalfPlanePoint end{start.Radius + scale * (top.Radius - start.Radius),
                                       state.Z + scale * (height - state.Z)};
                    // A wall aimed at a pole stops at the axis, not past it.
                    if (!(end.Z > state.Z) || std::fabs(scale - 1.0) * span > 2.0 * tolerance ||
                        end.Radius < -1e-12 * span)
                        continue;
                    end.Radius = std::max(0.0, end.Radius);
                    const double deviation = EndsWallDeviation(
                        profile, d0, state.Z, end.Radius * 2.0, end.Z, state.Z, height);
                    const Closing closing{
                        level, static_cast<int>(i), parts, count, std::max(state.Worst, deviation),
                        end};
                    if (best.Level < 0 || closing.Worst < best.Worst)
                        best = closing;
                    // Of the top tiers that keep within the tolerance the one of the widest
                    // fraction, rather than a sliver: a strip cut in few parts.
                    if (closing.Worst <= tolerance &&
                        (valid.Level < 0 || closing.Parts < valid.Parts ||
                         (closing.Parts == valid.Parts && closing.Worst < valid.Worst)))
                        valid = closing;
                    if (firstClosing < 0)
                        firstClosing = level;
                }
            }
            // The longest fraction whose wall holds: found by doubling the parts, then halving
            // the step back (a shorter wall strays less).
            auto holds = [&](int parts, double& z1) {
                z1 = ShootStripEnd(profile, settings, state.Z, strip / parts, count);
                return z1 > state.Z && z1 < height &&
                       WallDeviation(profile, state.Z, z1) <= tolerance;
            };
            double z1 = 0.0;
            int parts = 1;
            while (parts < (1 << 24) && !holds(parts, z1))
                parts *= 2;
            if (parts >= (1 << 24))
                continue;
            int lo = parts / 2, hi = parts;
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                double z = 0.0;
                if (holds(mid, z))
                    hi = mid;
                else
                    lo = mid;
            }
            for (int p = hi; p < hi + StripChoices; ++p) {
                if (!holds(p, z1))
                    continue;
                next.push_back({z1, static_cast<int>(i), p, count,
                                std::max(state.Worst, WallDeviation(profile, state.Z, z1))});
            }
        }
        if (valid.Level >= 0)
            break;
        if (firstClosing >= 0 && level >= firstClosing + StripExtraTiers)
            break;
        if (next.empty())
            break;
        // Stacks that reach the same height are one; of many, an even spread is kept.
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.Z < b.Z; });
        std::vector<State> kept;
        for (const State& state : next) {
            if (!kept.empty() && state.Z - kept.back().Z <= 1e-9 * height) {
                if (state.Worst < kept.back().Worst)
                    kept.back() = state;
                continue;
            }
            kept.push_back(state);
        }
        if (kept.size() > StripStates) {
            std::vector<State> spread;
            for (std::size_t k = 0; k < StripStates; ++k)
                spread.push_back(kept[(kept.size() - 1) * k / (StripStates - 1)]);
            kept = std::move(spread);
        }
        levels.push_back(std::move(kept));
    }
    const Closing& chosen = valid.Level >= 0 ? valid : best;
    if (chosen.Level < 0)
        return false;
    fit = StripFit();
    fit.Worst = chosen.Worst;
    fit.Ends.push_back({chosen.End.Z, chosen.End.Radius * 2.0});
    fit.Parts.push_back(chosen.Parts);
    fit.Tiles.push_back(chosen.Tiles);
    for (int level = chosen.Level, s = chosen.State; level >= 0; --level) {
        const State& state = levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(s)];
        fit.Ends.push_back({state.Z, profile.Diameter(state.Z)});
        if (state.Parent >= 0) {
            fit.Parts.push_back(state.Parts);
            fit.Tiles.push_back(state.Tiles);
        }
        s = state.Parent;
    }
    std::reverse(fit.Ends.begin(), fit.Ends.end());
    std::reverse(fit.Parts.begin(), fit.Parts.end());
    std::reverse(fit.Tiles.begin(), fit.Tiles.end());
    return true;
}

// The strip width's fraction nearest a tile height, as the parts of the strip.
int NearestStripParts(double strip, double tileHeight) {
    if (!(tileHeight > 0.0))
        return 0;
    const double parts = std::min(1e7, strip / tileHeight);
    const int below = std::max(1, static_cast<int>(std::floor(parts)));
    const int above = below + 1;
    return std::fabs(strip / below - tileHeight) <= std::fabs(strip / above - tileHeight) ? below
                                                                                          : above;
}

// The strip ends on the grid: the fewest grid ends whose walls keep within the tolerance and
// whose tile heights come within a quarter step of whole fractions of the strip, or as near as
// the grid allows, then as near as that number of tiers allows; where the grid cannot hold the
// tolerance, the least it can. The candidates lie about the exact strip fit's ends. -1 when
// even that needs more than the most tiers.
int FewestGridStripEnds(const CProfile& profile, const ProfileGrid& grid,
                        const ProfileFitSettings& settings, const StripFit& fit,
                        std::vector<GridEnd>& ends) {
    std::vector<double> heights;
    for (const StripEnd& end : fit.Ends)
        heights.push_back(std::clamp(end.Z, 0.0, profile.Height()));
    std::vector<std::vector<GridEnd>> at;
    EndSearchInput search = GridSearch(profile, grid, settings.Tolerance, heights, at);
    double mismatch = 0.0;
    search.WallAllowed = [&](const HalfPlanePoint& a, const HalfPlanePoint& b) {
        const double tileHeight =
            TierTileHeight(2.0 * a.Radius, 2.0 * b.Radius, b.Z - a.Z,
                           TierTiles(settings, 2.0 * a.Radius, 2.0 * b.Radius), settings);
        const int parts = NearestStripParts(settings.Strip, tileHeight);
        return parts > 0 && std::fabs(settings.Strip / parts - tileHeight) <= mismatch;
    };
    const double step = grid.Value(1);
    std::vector<EndChoice> path;
    double tolerance = settings.Tolerance;
    int fewest = -1;
    // The walls keep within the tolerance if any do with tile heights up to a few steps off;
    // else the tolerance is doubled until some do.
    for (int i = 0; i < 40 && fewest < 0; ++i) {
        mismatch = 4.0 * step;
        fewest = FewestEnds(search, tolerance, MaxProfileTiers, path);
        if (fewest < 0)
            tolerance *= 2.0;
    }
    if (fewest < 0)
        return -1;
    if (tolerance > settings.Tolerance) {
        double lo = tolerance / 2.0, hi = tolerance;
        for (int i = 0; i < 12; ++i) {
            const double mid = lo + (hi - lo) / 2.0;
            std::vector<EndChoice> tighter;
            if (const int walls = FewestEnds(search, mid, MaxProfileTiers, tighter); walls >= 0) {
                hi = mid;
                path = tighter;
                fewest = walls;
            } else {
                lo = mid;
            }
        }
        tolerance = hi;
    }
    // Tile heights within a quarter step of the strip's fractions, where the grid allows it,
    // with the fewest tiers; then as near as those tiers allow.
    double lo = 0.0, hi = mismatch;
    mismatch = step / 4.0;
    std::vector<EndChoice> quarter;
    if (const int walls = FewestEnds(search, tolerance, MaxProfileTiers, quarter); walls >= 0) {
        hi = mismatch;
        path = quarter;
        fewest = walls;
    } else {
        lo = mismatch;
    }
    for (int i = 0; i < 14; ++i) {
        mismatch = lo + (hi - lo) / 2.0;
        std::vector<EndChoice> tighter;
        if (const int walls = FewestEnds(search, tolerance, fewest, tighter);
            walls >= 0 && walls <= fewest) {
            hi = mismatch;
            path = tighter;
            fewest = walls;
        } else {
            lo = mismatch;
        }
    }
    ends.clear();
    for (const EndChoice& end : path)
        ends.push_back(
            at[static_cast<std::size_t>(end.Level)][static_cast<std::size_t>(end.Index)]);
    return fewest;
}

} // namespace

ProfileGrid GridOfFormat(int format) {
    ProfileGrid grid;
    if ((format & DF_FRAC) != 0) {
        grid.Divisions = 16.0;
    } else {
        grid.Divisions = 1000.0;
        if ((format & DF_CM) != 0)
            grid.Scale = CmToInches;
    }
    return grid;
}

ProfileGrid GridOfLength(double length) {
    ProfileGrid grid;
    if (!(length > 0.0) || !std::isfinite(length))
        return grid;
    for (double unit : {1.0, CmToInches}) {
        const double per = unit / length;
        if (per >= 1.0 && std::fabs(per - std::round(per)) < 1e-9 * per) {
            grid.Divisions = std::round(per);
            grid.Scale = unit;
            return grid;
        }
    }
    grid.Divisions = 1.0;
    grid.Scale = length;
    return grid;
}

double EndsWallDeviation(const CProfile& profile, double d0, double z0, double d1, double z1,
                         double from, double to) {
    const HalfPlanePoint a{d0 / 2.0, z0}, b{d1 / 2.0, z1};
    const double height = profile.Height();
    from = std::clamp(from, 0.0, height);
    to = std::clamp(to, 0.0, height);
    double largest = LargestOver(
        from, to, [&](double z) { return DistanceFromSegment(CurvePoint(profile, z), a, b); });
    for (const HalfPlanePoint& end : {a, b})
        if (end.Radius * 2.0 != profile.Diameter(end.Z) || end.Z < 0.0 || end.Z > height)
            largest = std::max(largest, DistanceFromCurve(profile, end));
    return largest;
}

double WallDeviation(const CProfile& profile, double z0, double z1) {
    if (!(z1 > z0))
        return 0.0;
    return EndsWallDeviation(profile, profile.Diameter(z0), z0, profile.Diameter(z1), z1, z0, z1);
}

std::string DeviationText(double deviation, int format) {
    const bool cm = (format & DF_CM) != 0;
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, cm ? deviation * Units::CmPerInch : deviation,
                      std::chars_format::fixed, 4);
    std::string text(digits, written.ec == std::errc() ? written.ptr : digits);
    return text + (cm ? " cm" : " in");
}

std::string GridMissWarning(double deviation, int format) {
    std::string text = ProfileTexts::GridMissesTolerance;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, DeviationText(deviation, format));
    return text;
}

double LargestDeviation(const std::vector<FittedTier>& tiers) {
    double worst = 0.0;
    for (const FittedTier& tier : tiers)
        worst = std::max(worst, tier.Deviation);
    return worst;
}

double TileBaseWidth(double diameter, int numTiles, double thickness, bool inscribed,
                     bool interior) {
    const double n = std::max(3, numTiles);
    return std::sin(360.0 / n * (FrustorPi / 360.0)) *
           InnerVertexDiameter(diameter, thickness, static_cast<int>(n), inscribed, interior);
}

int NearestTileCount(double diameter, double width, double thickness, bool inscribed,
                     bool interior) {
    const int most = static_cast<int>(MaxTilesPerTier);
    int best = 3;
    double bestDiff = std::fabs(TileBaseWidth(diameter, 3, thickness, inscribed, interior) - width);
    for (int n = 4; n <= most; ++n) {
        const double base = TileBaseWidth(diameter, n, thickness, inscribed, interior);
        const double diff = std::fabs(base - width);
        if (diff < bestDiff) {
            best = n;
            bestDiff = diff;
        } else if (base < width) {
            // More tiles only make the base narrower still.
            break;
        }
    }
    return best;
}

namespace {

// The tiers between ends given as heights and diameters, bottom first, each measured against the
// curve; the curve below the foot and above the top belongs to the tiers at the ends.
std::vector<FittedTier> TiersBetween(const CProfile& profile, const std::vector<StripEnd>& ends) {
    std::vector<FittedTier> tiers;
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        FittedTier tier;
        tier.BottomZ = ends[k].Z;
        tier.TopZ = ends[k + 1].Z;
        tier.Height = tier.TopZ - tier.BottomZ;
        tier.BottomDiameter = ends[k].Diameter;
        tier.TopDiameter = ends[k + 1].Diameter;
        const double from = k == 0 ? 0.0 : tier.BottomZ;
        const double to = k + 2 == ends.size() ? profile.Height() : tier.TopZ;
        tier.Deviation =
            EndsWallDeviation(profile, tier.BottomDiameter, tier.BottomZ, tier.TopDiameter,
                              tier.TopZ, std::min(from, to), std::max(from, to));
        tiers.push_back(tier);
    }
    return tiers;
}

// The tiers between grid ends. The tier records stack their heights, so the ends are measured
// where the stacked steps put them.
std::vector<FittedTier> TiersBetween(const CProfile& profile, const ProfileGrid& grid,
                                     const std::vector<GridEnd>& gridEnds) {
    std::vector<StripEnd> ends;
    for (const GridEnd& end : gridEnds)
        ends.push_back({grid.Value(end.Z - gridEnds.front().Z), grid.Value(end.Diameter)});
    std::vector<FittedTier> tiers = TiersBetween(profile, ends);
    for (std::size_t k = 0; k < tiers.size(); ++k) {
        // A whole number of steps, not the difference of two rounded heights.
        tiers[k].Height = grid.Value(gridEnds[k + 1].Z - gridEnds[k].Z);
        tiers[k].TopZ = tiers[k].BottomZ + tiers[k].Height;
        if (k + 1 < tiers.size())
            tiers[k + 1].BottomZ = tiers[k].TopZ;
    }
    return tiers;
}

} // namespace

bool FitTiers(const CProfile& profile, const ProfileFitSettings& settings,
              std::vector<FittedTier>& tiers, std::string& message) {
    if (!std::isfinite(settings.Thickness) || settings.Thickness < 0.0) {
        message = ProfileTexts::ThicknessNegative;
        return false;
    }
    if (settings.ByTileWidth && !(settings.TileWidth > 0.0 && std::isfinite(settings.TileWidth))) {
        message = ProfileTexts::TileWidthNotPositive;
        return false;
    }
    if (!settings.ByTileWidth && (settings.NumTiles < 3 || settings.NumTiles > MaxTilesPerTier)) {
        message = ProfileTexts::TileCountRange;
        return false;
    }
    const ProfileGrid& grid = settings.Grid;
    if (grid.On() && !(grid.Value(1) > 0.0 && std::isfinite(grid.Value(1)) &&
                       grid.Value(1) * 1e7 >= profile.Height())) {
        message = ProfileTexts::GridRange;
        return false;
    }
    const double height = profile.Height();
    const bool strips = settings.Strip != 0.0;
    if (strips &&
        !(settings.Strip > 0.0 && settings.Strip <= MaxLength && settings.Strip * 1e6 >= height)) {
        message = ProfileTexts::StripRange;
        return false;
    }
    if (strips && settings.EqualHeights) {
        message = ProfileTexts::StripNeedsTolerance;
        return false;
    }
    if (settings.EqualHeights) {
        if (settings.TierCount < 1 || settings.TierCount > MaxProfileTiers) {
            message = ProfileTexts::TierCountRange;
            return false;
        }
    } else if (!(settings.Tolerance > 0.0) || !std::isfinite(settings.Tolerance)) {
        message = ProfileTexts::ToleranceNotPositive;
        return false;
    }
    const bool aligned = settings.AlignedSeams && settings.ByTileWidth;
    auto alignedCounts = [&settings](const std::vector<FittedTier>& fitted) {
        std::vector<double> diameters;
        for (const FittedTier& tier : fitted)
            diameters.push_back(SizedDiameter(tier.BottomDiameter, tier.TopDiameter));
        return AlignedTileCounts(diameters, settings.TileWidth, settings.Thickness,
                                 settings.Inscribed, settings.Interior);
    };

    std::vector<FittedTier> fitted;
    if (strips) {
        // Across the corners the counts change the tile heights, so the strip fit is made again
        // with the counts whose seams line up until they stay.
        std::vector<int> counts;
        for (int round = 0; round < 4; ++round) {
            StripFit fit;
            if (!FitStripEnds(profile, settings, counts, fit)) {
                message = ProfileTexts::ToleranceTooSmall;
                return false;
            }
            if (grid.On()) {
                std::vector<GridEnd> gridEnds;
                if (FewestGridStripEnds(profile, grid, settings, fit, gridEnds) < 0) {
                    message = ProfileTexts::ToleranceTooSmall;
                    return false;
                }
                fitted = TiersBetween(profile, grid, gridEnds);
                fit.Tiles.clear();
                for (FittedTier& tier : fitted) {
                    tier.NumTiles = TierTiles(settings, tier.BottomDiameter, tier.TopDiameter);
                    tier.StripParts = NearestStripParts(
                        settings.Strip, TierTileHeight(tier.BottomDiameter, tier.TopDiameter,
                                                       tier.Height, tier.NumTiles, settings));
                    fit.Tiles.push_back(tier.NumTiles);
                }
            } else {
                fitted = TiersBetween(profile, fit.Ends);
                for (std::size_t k = 0; k < fitted.size(); ++k) {
                    fitted[k].StripParts = fit.Parts[k];
                    fitted[k].NumTiles = fit.Tiles[k];
                }
            }
            if (!aligned)
                break;
            const std::vector<int> seams = alignedCounts(fitted);
            for (std::size_t k = 0; k < fitted.size(); ++k)
                fitted[k].NumTiles = seams[k];
            if (seams == fit.Tiles || settings.Inscribed)
                break;
            counts = seams;
        }
    } else {
        std::vector<double> ends{0.0};
        std::vector<GridEnd> gridEnds;
        if (settings.EqualHeights) {
            for (int k = 1; k < settings.TierCount; ++k)
                ends.push_back(height * k / settings.TierCount);
            ends.push_back(height);
            if (grid.On())
                gridEnds = GridEndsNear(profile, grid, ends);
        } else {
            const int fewest = grid.On()
                                   ? FewestGridEnds(profile, grid, settings.Tolerance, gridEnds)
                                   : FewestCurveEnds(profile, settings.Tolerance, ends);
            if (fewest < 0) {
                message = ProfileTexts::ToleranceTooSmall;
                return false;
            }
        }
        if (grid.On()) {
            fitted = TiersBetween(profile, grid, gridEnds);
        } else {
            std::vector<StripEnd> curveEnds;
            for (double z : ends)
                curveEnds.push_back({z, profile.Diameter(z)});
            fitted = TiersBetween(profile, curveEnds);
        }
        if (aligned) {
            const std::vector<int> seams = alignedCounts(fitted);
            for (std::size_t k = 0; k < fitted.size(); ++k)
                fitted[k].NumTiles = seams[k];
        } else {
            for (FittedTier& tier : fitted)
                tier.NumTiles = TierTiles(settings, tier.BottomDiameter, tier.TopDiameter);
        }
    }
    double totalTiles = 0.0;
    for (const FittedTier& tier : fitted)
        totalTiles += tier.NumTiles;
    if (totalTiles > MaxAssemblyTiles) {
        message = ProfileTexts::TooManyTiles;
        return false;
    }
    tiers = std::move(fitted);
    return true;
}

std::vector<int> AlignedTileCounts(const std::vector<double>& diameters, double width,
                                   double thickness, bool inscribed, bool interior) {
    const std::size_t tierCount = diameters.size();
    if (tierCount == 0)
        return {};
    // Counts past four times the widest tier's nearest one are not tried: their tiles are a
    // quarter of the width or less in every tier.
    int widest = 3;
    for (double d : diameters)
        widest = std::max(widest, NearestTileCount(d, width, thickness, inscribed, interior));
    const int most = std::min(static_cast<int>(MaxTilesPerTier), 4 * widest + 8);
    const std::size_t span = static_cast<std::size_t>(most) + 1;
    // From the top down: the least sum for the tiers from k up with n tiles in tier k, and the
    // count of the tier above that gives it.
    std::vector<double> below(span, 0.0), here(span);
    std::vector<std::vector<int>> above(tierCount, std::vector<int>(span, 0));
    for (std::size_t t = tierCount; t-- > 0;) {
        for (int n = 3; n <= most; ++n) {
            const double miss =
                TileBaseWidth(diameters[t], n, thickness, inscribed, interior) - width;
            here[static_cast<std::size_t>(n)] = miss * miss;
        }
        if (t + 1 < tierCount) {
            // Each count's best divisor of at least 3 as the tier above's count.
            std::vector<double> least(span, -1.0);
            for (int d = 3; d <= most; ++d)
                for (int n = d; n <= most; n += d)
                    if (least[static_cast<std::size_t>(n)] < 0.0 ||
                        below[static_cast<std::size_t>(d)] < least[static_cast<std::size_t>(n)]) {
                        least[static_cast<std::size_t>(n)] = below[static_cast<std::size_t>(d)];
                        above[t][static_cast<std::size_t>(n)] = d;
                    }
            for (int n = 3; n <= most; ++n)
                here[static_cast<std::size_t>(n)] += least[static_cast<std::size_t>(n)];
        }
        below = here;
    }
    int n = 3;
    for (int m = 4; m <= most; ++m)
        if (below[static_cast<std::size_t>(m)] < below[static_cast<std::size_t>(n)])
            n = m;
    std::vector<int> counts;
    for (std::size_t t = 0; t < tierCount; ++t) {
        counts.push_back(n);
        n = above[t][static_cast<std::size_t>(n)];
    }
    return counts;
}

double TierTileHeight(double bottomDiameter, double topDiameter, double height, int numTiles,
                      const ProfileFitSettings& settings) {
    const TileSizes sizes =
        TierTileSizes(bottomDiameter, topDiameter, height, settings.Thickness,
                      std::max(3, numTiles), settings.Inscribed, settings.Interior);
    return sizes.HeightSquared > 0.0 ? std::sqrt(sizes.HeightSquared) : 0.0;
}

std::string StripMissWarning(double strip, double deviation, int format) {
    std::string text = ProfileTexts::StripMissesTolerance;
    for (const std::string& value :
         {FormatDimension(strip, format), DeviationText(deviation, format)}) {
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, value);
    }
    return text;
}

std::vector<Tier> FittedTierRecords(const std::vector<FittedTier>& tiers, double thickness,
                                    COLORREF color, const std::vector<COLORREF>& keep) {
    std::vector<Tier> stack;
    for (std::size_t k = 0; k < tiers.size(); ++k) {
        const FittedTier& fitted = tiers[k];
        Tier tier;
        tier.NumTiles = fitted.NumTiles;
        tier.Height = fitted.Height;
        tier.TopDiameter = fitted.TopDiameter;
        tier.BottomDiameter = fitted.BottomDiameter;
        tier.Thickness = thickness;
        tier.Color = k < keep.size() ? keep[k] : color;
        stack.push_back(tier);
    }
    return stack;
}

std::vector<COLORREF> TierColors(const Assembly& assembly) {
    std::vector<COLORREF> colors;
    for (const Tier& tier : assembly.Tiers)
        colors.push_back(tier.Color);
    return colors;
}

std::string ReportLength(double length, int format) {
    const std::string shown = FormatDimension(length, format);
    if (!(length > 0.0) || ParseDimension(shown, format) != 0.0)
        return shown;
    const bool cm = (format & DF_CM) != 0;
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, cm ? length * Units::CmPerInch : length,
                      std::chars_format::general, 4);
    return std::string(digits, written.ec == std::errc() ? written.ptr : digits) +
           (cm ? " cm" : " in");
}

std::vector<std::string> ApplyFittedTiers(Assembly& assembly, const std::vector<FittedTier>& tiers,
                                          double thickness, COLORREF color,
                                          std::vector<std::string>& warnings,
                                          const std::vector<COLORREF>& keep) {
    if (!tiers.empty())
        assembly.Tiers = FittedTierRecords(tiers, thickness, color, keep);
    std::vector<std::string> refusals = SolveAllTiersInMemory(assembly, warnings);
    // The solver passes over a tier of no height and no foot without a word; here it is one
    // the profile is too small for.
    for (std::size_t k = 0; k < refusals.size() && k < assembly.Tiers.size(); ++k) {
        const Tier& tier = assembly.Tiers[k];
        if (!refusals[k].empty() && tier.Height < ZeroLength && tier.BottomDiameter < ZeroLength)
            refusals[k] = ProfileTexts::TierWithoutSize;
    }
    return refusals;
}
