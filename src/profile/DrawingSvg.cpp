// The SVG reader of drawings: libxml2 parses the document and svgpp walks it, reading the path
// data, the basic shapes and the transforms. svgpp's templates are heavy to compile, so they stay
// in this one file.
#include "profile/Drawing.h"
#include "profile/DrawingTexts.h"
#include "units/Constants.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
// svgpp's libxml2 adapter needs libxml2's headers first.
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Enough for every outline a person draws, and a bound on the memory a file full of tiny pieces
// can take.
constexpr std::size_t MaxSegments = 2000000;

// An affine map x' = a x + c y + e, y' = b x + d y + f, as SVG writes matrix(a b c d e f).
struct Affine {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    DrawnPoint Apply(DrawnPoint p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
    // This map after m: the point goes through m first.
    Affine Then(const Affine& m) const {
        return {A * m.A + C * m.B, B * m.A + D * m.B,     A * m.C + C * m.D,
                B * m.C + D * m.D, A * m.E + C * m.F + E, B * m.E + D * m.F + F};
    }
};

std::string Formatted(const char* text, const std::string& a, const std::string& b = "") {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, text, a.c_str(), b.c_str());
    return buffer;
}

class CSvgContext {
public:
    explicit CSvgContext(DrawnFile& file) : File(file) { Elements.push_back({Affine(), -1}); }

    // Set by svgpp's error policy, which sees the context as const.
    mutable std::string Problem;
    bool TooMany = false;

    void on_enter_element(svgpp::tag::element::any) {
        Elements.push_back({Elements.back().Map, static_cast<int>(Names.size())});
        Names.emplace_back();
    }
    void on_exit_element() {
        FinishSubpath(false);
        if (Elements.size() > 1)
            Elements.pop_back();
    }
    void transform_matrix(const boost::array<double, 6>& m) {
        Elements.back().Map = Elements.back().Map.Then({m[0], m[1], m[2], m[3], m[4], m[5]});
    }
    template <class Range> void set(svgpp::tag::attribute::id, const Range& range) {
        if (Elements.back().Name >= 0)
            Names[static_cast<std::size_t>(Elements.back().Name)].assign(boost::begin(range),
                                                                         boost::end(range));
    }

    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) {
        FinishSubpath(false);
        Current = SubpathStart = {x, y};
    }
    void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) {
        DrawnSegment s;
        s.Degree = 1;
        s.P[0] = Current;
        s.P[1] = {x, y};
        Add(s);
    }
    void path_quadratic_bezier_to(double x1, double y1, double x, double y,
                                  svgpp::tag::coordinate::absolute) {
        DrawnSegment s;
        s.Degree = 2;
        s.P[0] = Current;
        s.P[1] = {x1, y1};
        s.P[2] = {x, y};
        Add(s);
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgpp::tag::coordinate::absolute) {
        DrawnSegment s;
        s.Degree = 3;
        s.P[0] = Current;
        s.P[1] = {x1, y1};
        s.P[2] = {x2, y2};
        s.P[3] = {x, y};
        Add(s);
    }
    void path_elliptical_arc_to(double rx, double ry, double rotationDegrees, bool largeArc,
                                bool sweep, double x, double y, svgpp::tag::coordinate::absolute) {
        const DrawnPoint end{x, y};
        std::vector<DrawnSegment> pieces;
        EndpointArc(pieces, Current, end, rx, ry, rotationDegrees, largeArc, sweep);
        for (DrawnSegment& s : pieces)
            Add(s);
        Current = end;
    }
    void path_close_subpath() {
        if (Current.X != SubpathStart.X || Current.Y != SubpathStart.Y)
            path_line_to(SubpathStart.X, SubpathStart.Y, svgpp::tag::coordinate::absolute());
        FinishSubpath(true);
        Current = SubpathStart;
    }
    void path_exit() { FinishSubpath(false); }

    // Names of the pieces' elements, set once the whole document is walked (an id may come after
    // the path data).
    void NamePieces() {
        for (std::size_t i = 0; i < File.Pieces.size(); ++i) {
            const int owner = Owners[i];
            if (owner >= 0 && !Names[static_cast<std::size_t>(owner)].empty())
                File.Pieces[i].Source = Names[static_cast<std::size_t>(owner)];
        }
    }

private:
    struct Element {
        Affine Map;
        int Name;
    };

    void Add(DrawnSegment s) {
        Current = s.P[s.Degree];
        if (TooMany)
            return;
        if (++SegmentCount > MaxSegments) {
            TooMany = true;
            return;
        }
        // SVG's y runs down the page; a drawing's y runs up.
        for (int k = 0; k <= s.Degree; ++k) {
            s.P[k] = Elements.back().Map.Apply(s.P[k]);
            s.P[k].Y = -s.P[k].Y;
        }
        Open.push_back(s);
    }

    void FinishSubpath(bool closed) {
        if (!Open.empty()) {
            DrawnPiece piece;
            piece.Segments = std::move(Open);
            piece.Closed = closed;
            File.Pieces.push_back(std::move(piece));
            Owners.push_back(Elements.back().Name);
        }
        Open.clear();
    }

    // The arc of SVG's endpoint form turned into its centre form (the radii scaled up when they
    // cannot reach from one end to the other), in the frame of the path.
    static void EndpointArc(std::vector<DrawnSegment>& out, DrawnPoint from, DrawnPoint to,
                            double rx, double ry, double rotationDegrees, bool largeArc,
                            bool sweep) {
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0.0 || ry == 0.0 || (from.X == to.X && from.Y == to.Y)) {
            if (from.X != to.X || from.Y != to.Y) {
                DrawnSegment s;
                s.P[0] = from;
                s.P[1] = to;
                out.push_back(s);
            }
            return;
        }
        const double phi = rotationDegrees * Units::ExactPi / 180.0;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double hx = (from.X - to.X) / 2.0, hy = (from.Y - to.Y) / 2.0;
        const double x1 = cs * hx + sn * hy, y1 = -sn * hx + cs * hy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1.0) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        double k = den > 0.0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
        if (largeArc == sweep)
            k = -k;
        const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const DrawnPoint centre{cs * cx1 - sn * cy1 + (from.X + to.X) / 2.0,
                                sn * cx1 + cs * cy1 + (from.Y + to.Y) / 2.0};
        const double a0 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
        double a1 = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx);
        const double turn = 2.0 * Units::ExactPi;
        // The sweep flag runs the angle up; the arc between is then less or more than half a
        // turn as the large-arc flag says.
        if (sweep && a1 <= a0)
            a1 += turn;
        if (!sweep && a1 >= a0)
            a1 -= turn;
        std::size_t first = out.size();
        AppendArc(out, centre, rx, ry, phi, a0, a1);
        // The ends exactly where the path has them, free of the rounding of the angles.
        if (out.size() > first) {
            out[first].P[0] = from;
            out.back().P[out.back().Degree] = to;
        }
    }

    DrawnFile& File;
    std::vector<Element> Elements;
    std::vector<std::string> Names;
    std::vector<int> Owners;
    std::vector<DrawnSegment> Open;
    DrawnPoint Current, SubpathStart;
    std::size_t SegmentCount = 0;
};

// Faults of the document stop the walk with the reason kept; what the reader does not know (an
// element or attribute of another program) is passed over.
struct RecordErrors {
    typedef CSvgContext context_type;

    template <class XMLElement, class ElementName>
    static bool unknown_element(const CSvgContext&, const XMLElement&, const ElementName&) {
        return true;
    }
    template <class XMLAttribute, class AttributeName, class Source>
    static bool unknown_attribute(const CSvgContext&, const XMLAttribute&, const AttributeName&,
                                  Source) {
        return true;
    }
    template <class XMLAttribute, class AttributeName, class Namespace, class Source>
    static bool unknown_attribute(const CSvgContext&, const XMLAttribute&, const AttributeName&,
                                  Namespace, Source) {
        return true;
    }
    static bool unexpected_attribute(const CSvgContext&, svgpp::detail::attribute_id,
                                     svgpp::tag::source::attribute) {
        return true;
    }
    template <class AttributeTag>
    static bool required_attribute_not_found(const CSvgContext& context, AttributeTag) {
        context.Problem = std::string("an element lacks its attribute '") +
                          svgpp::attribute_name<char>::get<AttributeTag>() + "'";
        return false;
    }
    template <class AttributeTag, class AttributeValue>
    static bool parse_failed(const CSvgContext& context, AttributeTag,
                             const AttributeValue& value) {
        std::string text(boost::begin(value), boost::end(value));
        if (text.size() > 60)
            text = text.substr(0, 60) + "...";
        context.Problem = std::string("its attribute ") +
                          svgpp::attribute_name<char>::get<AttributeTag>() + " '" + text +
                          "' is not well formed";
        return false;
    }
    template <class XMLElement>
    static bool unexpected_element(const CSvgContext&, const XMLElement&) {
        return true;
    }
    template <class AttributeTag>
    static bool negative_value(const CSvgContext& context, AttributeTag) {
        context.Problem =
            std::string("its ") + svgpp::attribute_name<char>::get<AttributeTag>() + " is negative";
        return false;
    }
};

// The path data and the points of a polyline wait for the element's transform and id, which may
// come after them.
struct TransformFirst {
    static const bool parse_style = false;
    static const bool css_hides_presentation_attribute = false;
    typedef boost::mpl::always<boost::mpl::empty_sequence> get_priority_attributes_by_element;
    struct get_deferred_attributes_by_element {
        template <class Element> struct apply {
            typedef typename boost::mpl::if_<
                boost::is_same<Element, svgpp::tag::element::path>,
                boost::mpl::vector1<svgpp::tag::attribute::d>,
                typename boost::mpl::if_<
                    boost::mpl::or_<boost::is_same<Element, svgpp::tag::element::polyline>,
                                    boost::is_same<Element, svgpp::tag::element::polygon>>,
                    boost::mpl::vector1<svgpp::tag::attribute::points>,
                    boost::mpl::empty_sequence>::type>::type type;
        };
    };
    typedef boost::mpl::quote1<svgpp::traits::element_required_attributes>
        get_required_attributes_by_element;
};

typedef boost::mpl::insert<
    boost::mpl::insert<svgpp::traits::shape_elements, svgpp::tag::element::svg>::type,
    svgpp::tag::element::g>::type ReadElements;

typedef boost::mpl::insert<boost::mpl::insert<svgpp::traits::shapes_attributes_by_element,
                                              svgpp::tag::attribute::transform>::type,
                           svgpp::tag::attribute::id>::type ReadAttributes;

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return std::string();
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A length of the root element in inches: a number and a unit of CSS (none is px, a 96th of an
// inch). False for a percentage or anything that is not such a length.
bool LengthInches(const std::string& text, double& inches) {
    const std::string t = Trim(text);
    double value = 0.0;
    const char* begin = t.data();
    const char* end = begin + t.size();
    const auto read = std::from_chars(begin, end, value);
    if (read.ec != std::errc() || !std::isfinite(value) || !(value > 0.0))
        return false;
    const std::string unit = Trim(std::string(read.ptr, end));
    static const struct {
        const char* Name;
        double Inches;
    } units[] = {{"", 1.0 / 96.0},
                 {"px", 1.0 / 96.0},
                 {"in", 1.0},
                 {"mm", 1.0 / Units::MmPerInch},
                 {"cm", 1.0 / Units::CmPerInch},
                 {"pt", 1.0 / 72.0},
                 {"pc", 1.0 / 6.0}};
    for (const auto& u : units) {
        if (unit == u.Name) {
            inches = value * u.Inches;
            return true;
        }
    }
    return false;
}

bool ReadViewBox(const std::string& text, double box[4]) {
    std::string t = text;
    for (char& c : t)
        if (c == ',' || c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    const char* p = t.data();
    const char* end = p + t.size();
    for (int k = 0; k < 4; ++k) {
        while (p < end && *p == ' ')
            ++p;
        const auto read = std::from_chars(p, end, box[k]);
        if (read.ec != std::errc() || !std::isfinite(box[k]))
            return false;
        p = read.ptr;
    }
    while (p < end && *p == ' ')
        ++p;
    return p == end && box[2] > 0.0 && box[3] > 0.0;
}

// The size of a user unit of the root element: its width (or height) over the viewBox's, or a px
// where either is missing or relative.
bool UnitOfRoot(xmlNode* root, double& unitInches, std::string& message) {
    unitInches = 1.0 / 96.0;
    const std::string box = Attribute(root, "viewBox");
    double viewBox[4] = {0, 0, 0, 0};
    if (!box.empty() && !ReadViewBox(box, viewBox)) {
        message = Formatted(DrawingTexts::BadViewBox, box);
        return false;
    }
    for (int k = 0; k < 2; ++k) {
        const char* name = k == 0 ? "width" : "height";
        const std::string text = Trim(Attribute(root, name));
        if (text.empty() || text.back() == '%')
            continue;
        double inches = 0.0;
        if (!LengthInches(text, inches)) {
            message = Formatted(DrawingTexts::BadSvgSize, name, text);
            return false;
        }
        if (!box.empty()) {
            unitInches = inches / viewBox[2 + k];
            return true;
        }
    }
    return true;
}

struct XmlDocument {
    xmlDoc* Doc = nullptr;
    ~XmlDocument() {
        if (Doc != nullptr)
            xmlFreeDoc(Doc);
    }
};

} // namespace

bool ReadSvgDrawing(const std::string& bytes, DrawnFile& file, std::string& message) {
    file = DrawnFile();
    file.SourceKind = "path";
    file.YDown = true;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        message = Formatted(DrawingTexts::SvgNotRead, "it is too large");
        return false;
    }
    // No network, and no entities substituted: a drawing names no other file to be read.
    // Fed in pieces, so that the parser lets go of what it has read: a large drawing stays
    // within the parser's limits on how far it looks ahead.
    XmlDocument document;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
    if (parser == nullptr) {
        message = Formatted(DrawingTexts::SvgNotRead, "no parser could be made");
        return false;
    }
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    constexpr std::size_t Chunk = 1 << 20;
    bool parsed = true;
    for (std::size_t at = 0; parsed && at < bytes.size(); at += Chunk) {
        const std::size_t size = std::min(Chunk, bytes.size() - at);
        parsed = xmlParseChunk(parser, bytes.data() + at, static_cast<int>(size), 0) == 0;
    }
    parsed = parsed && xmlParseChunk(parser, nullptr, 0, 1) == 0 && parser->wellFormed;
    document.Doc = parser->myDoc;
    const xmlError* last = xmlCtxtGetLastError(parser);
    std::string why = last != nullptr && last->message != nullptr ? Trim(last->message) : "";
    const int line = last != nullptr ? last->line : 0;
    xmlFreeParserCtxt(parser);
    if (!parsed && document.Doc != nullptr) {
        xmlFreeDoc(document.Doc);
        document.Doc = nullptr;
    }
    if (document.Doc == nullptr) {
        if (why.empty())
            why = "it is not well-formed XML";
        else if (why.find(" line ") == std::string::npos)
            why += " (line " + std::to_string(line) + ")";
        message = Formatted(DrawingTexts::SvgNotRead, why);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.Doc);
    if (root == nullptr || root->name == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(root->name), "svg") != 0) {
        message = Formatted(DrawingTexts::SvgNotRead, "its root element is not <svg>");
        return false;
    }
    if (!UnitOfRoot(root, file.UnitInches, message))
        return false;
    CSvgContext context(file);
    bool walked = false;
    try {
        walked = svgpp::document_traversal<
            svgpp::processed_elements<ReadElements>, svgpp::processed_attributes<ReadAttributes>,
            svgpp::path_policy<svgpp::policy::path::no_shorthands>,
            svgpp::basic_shapes_policy<svgpp::policy::basic_shapes::all_to_path>,
            svgpp::error_policy<RecordErrors>,
            svgpp::attribute_traversal_policy<TransformFirst>>::load_document(root, context);
    } catch (const std::exception& e) {
        // svgpp and its parsers are not ours; whatever they throw is reported, never let out.
        context.Problem = e.what();
        walked = false;
    }
    if (!walked || !context.Problem.empty()) {
        message =
            Formatted(DrawingTexts::SvgNotRead,
                      context.Problem.empty() ? "its shapes cannot be read" : context.Problem);
        return false;
    }
    if (context.TooMany) {
        message = DrawingTexts::TooComplex;
        return false;
    }
    context.NamePieces();
    return true;
}
