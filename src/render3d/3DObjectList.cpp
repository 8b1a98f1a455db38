// The object list and its name index.
#include "render3d/3DObjectList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <utility>

namespace {

unsigned char FoldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

std::uint64_t NameHash(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= FoldCase(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

// The largest horizontal distance from centre of any point of the box from min to max.
double HorizontalReach(const C3DPoint& min, const C3DPoint& max, const C3DPoint& centre) {
    const double dx = std::fmax(std::fabs(max.x - centre.x), std::fabs(min.x - centre.x));
    const double dy = std::fmax(std::fabs(max.y - centre.y), std::fabs(min.y - centre.y));
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

bool NamesEqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (FoldCase(static_cast<unsigned char>(a[k])) !=
            FoldCase(static_cast<unsigned char>(b[k])))
            return false;
    }
    return true;
}

void C3DObjectList::Clear() {
    Objects.clear();
    ReleaseSpares();
    NameIndex.clear();
    Removed = 0;
    FirstOfName.clear();
    Hashes.clear();
    LastFound = -1;
}

void C3DObjectList::ClearKeepingObjects() {
    ReleaseSpares();
    Spares.swap(Objects);
    NameIndex.clear();
    Removed = 0;
    FirstOfName.clear();
    Hashes.clear();
    LastFound = -1;
}

std::unique_ptr<C3DObject> C3DObjectList::TakeSpare() {
    if (NextSpare < Spares.size())
        return std::move(Spares[NextSpare++]);
    return std::make_unique<C3DObject>();
}

void C3DObjectList::ReleaseSpares() {
    std::vector<std::unique_ptr<C3DObject>>().swap(Spares);
    NextSpare = 0;
}

void C3DObjectList::IndexResize(size_t slots) {
    // Made before anything changes, so that running out of memory leaves the index whole.
    std::vector<Slot> old(slots, Slot());
    old.swap(NameIndex);
    Removed = 0;
    for (const Slot& slot : old) {
        if (slot.Index >= 0)
            IndexInsert(slot.Hash, slot.Index);
    }
}

void C3DObjectList::IndexInsert(std::uint64_t hash, int index) {
    const size_t mask = NameIndex.size() - 1;
    size_t at = static_cast<size_t>(hash) & mask;
    while (NameIndex[at].Index >= 0)
        at = (at + 1) & mask;
    NameIndex[at] = {hash, index};
}

int C3DObjectList::IndexedFind(const std::string& name, std::uint64_t hash) const {
    if (NameIndex.empty())
        return -1;
    const size_t mask = NameIndex.size() - 1;
    int found = -1;
    for (size_t at = static_cast<size_t>(hash) & mask; NameIndex[at].Index != EmptySlot;
         at = (at + 1) & mask) {
        const Slot& slot = NameIndex[at];
        if (slot.Index >= 0 && slot.Hash == hash && (found < 0 || slot.Index < found) &&
            NamesEqualIgnoringCase(Objects[static_cast<size_t>(slot.Index)]->Name(), name))
            found = slot.Index;
    }
    return found;
}

void C3DObjectList::Reserve(int count) {
    if (count <= Count())
        return;
    // Memory running out here goes on to the model build's guard: a model that cannot be given
    // this room would run out a little later, part built.
    Objects.reserve(static_cast<size_t>(count));
    FirstOfName.reserve(static_cast<size_t>(count));
    Hashes.reserve(static_cast<size_t>(count));
    size_t slots = 16;
    while (slots < 2 * static_cast<size_t>(count))
        slots *= 2;
    if (slots > NameIndex.size())
        IndexResize(slots);
}

bool C3DObjectList::Add(std::unique_ptr<C3DObject> object) {
    if (!object)
        return false;
    const std::uint64_t hash = NameHash(object->Name());
    return AddHashed(std::move(object), hash);
}

int C3DObjectList::AddRun(std::vector<std::unique_ptr<C3DObject>>& objects) {
    constexpr size_t RunLength = 16;
    int added = 0;
    for (size_t start = 0; start < objects.size(); start += RunLength) {
        const size_t end = std::min(objects.size(), start + RunLength);
        std::uint64_t hashes[RunLength] = {};
        for (size_t k = start; k < end; ++k) {
            if (!objects[k])
                continue;
            hashes[k - start] = NameHash(objects[k]->Name());
            if (!NameIndex.empty())
                __builtin_prefetch(
                    &NameIndex[static_cast<size_t>(hashes[k - start]) & (NameIndex.size() - 1)]);
        }
        for (size_t k = start; k < end; ++k) {
            if (objects[k] && AddHashed(std::move(objects[k]), hashes[k - start]))
                ++added;
        }
    }
    objects.clear();
    return added;
}

bool C3DObjectList::AddHashed(std::unique_ptr<C3DObject> object, std::uint64_t hash) {
    const bool first = IndexedFind(object->Name(), hash) < 0;
    try {
        if (2 * (Objects.size() + 1 + Removed) > NameIndex.size())
            IndexResize(NameIndex.empty() ? 16 : 2 * NameIndex.size());
        Objects.push_back(nullptr);
        FirstOfName.push_back(first ? 1 : 0);
        Hashes.push_back(hash);
        IndexInsert(hash, Count() - 1);
    } catch (const std::bad_alloc&) {
        // The list is left as it was, and the failure goes on to the model build's guard: a
        // model missing a tile must not pass for a whole one.
        if (!Objects.empty() && Objects.back() == nullptr)
            Objects.pop_back();
        FirstOfName.resize(Objects.size());
        Hashes.resize(Objects.size());
        throw;
    }
    Objects.back() = std::move(object);
    return true;
}

std::vector<std::unique_ptr<C3DObject>> C3DObjectList::TakeAll() {
    std::vector<std::unique_ptr<C3DObject>> objects;
    objects.swap(Objects);
    NameIndex.clear();
    Removed = 0;
    FirstOfName.clear();
    Hashes.clear();
    LastFound = -1;
    return objects;
}

void C3DObjectList::Reindex() {
    LastFound = -1;
    try {
        size_t slots = 16;
        while (slots < 2 * Objects.size())
            slots *= 2;
        NameIndex.assign(slots, Slot());
        Removed = 0;
        FirstOfName.assign(Objects.size(), 0);
        // The names' hashes are kept beside the objects, so that the index is made again
        // without reading any name but those whose hashes meet.
        for (size_t k = 0; k < Objects.size(); ++k) {
            const std::uint64_t hash = Hashes[k];
            FirstOfName[k] = IndexedFind(Objects[k]->Name(), hash) < 0 ? 1 : 0;
            IndexInsert(hash, static_cast<int>(k));
        }
    } catch (const std::bad_alloc&) {
        // Without an index, finding by name falls back to going through the list.
        NameIndex.clear();
        Removed = 0;
        FirstOfName.clear();
    }
}

bool C3DObjectList::ReplaceRange(int first, int count,
                                 std::vector<std::unique_ptr<C3DObject>>& objects) {
    if (first < 0 || count < 0 || first > Count() - count)
        return false;
    for (const auto& object : objects) {
        if (!object)
            return false;
    }
    // The same number of objects under the same names in the same places leaves the index as
    // it is: an edit of one ring that keeps its tile count costs only that ring.
    bool sameNames = static_cast<int>(objects.size()) == count;
    for (int k = 0; sameNames && k < count; ++k)
        sameNames = Objects[static_cast<size_t>(first + k)]->Name() ==
                    objects[static_cast<size_t>(k)]->Name();
    if (sameNames) {
        std::move(objects.begin(), objects.end(), Objects.begin() + first);
        objects.clear();
        return true;
    }
    std::vector<std::uint64_t> hashes;
    const size_t size = Objects.size() - static_cast<size_t>(count) + objects.size();
    try {
        Objects.reserve(size);
        Hashes.reserve(size);
        FirstOfName.reserve(size);
        hashes.reserve(objects.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const auto& object : objects)
        hashes.push_back(NameHash(object->Name()));
    // Out of the index go the objects replaced; those after them move by the difference in
    // count: one pass over the index instead of hashing every name again.
    const bool indexed = !NameIndex.empty() && FirstOfName.size() == Objects.size() &&
                         Hashes.size() == Objects.size();
    const int shift = static_cast<int>(objects.size()) - count;
    if (indexed) {
        const size_t mask = NameIndex.size() - 1;
        for (int k = first; k < first + count; ++k) {
            for (size_t at = static_cast<size_t>(Hashes[static_cast<size_t>(k)]) & mask;
                 NameIndex[at].Index != EmptySlot; at = (at + 1) & mask) {
                if (NameIndex[at].Index == k) {
                    NameIndex[at].Index = RemovedSlot;
                    ++Removed;
                    break;
                }
            }
        }
        if (shift != 0) {
            for (Slot& slot : NameIndex) {
                if (slot.Index >= first + count)
                    slot.Index += shift;
            }
        }
    }
    Objects.erase(Objects.begin() + first, Objects.begin() + first + count);
    Objects.insert(Objects.begin() + first, std::make_move_iterator(objects.begin()),
                   std::make_move_iterator(objects.end()));
    Hashes.erase(Hashes.begin() + first, Hashes.begin() + first + count);
    Hashes.insert(Hashes.begin() + first, hashes.begin(), hashes.end());
    objects.clear();
    LastFound = -1;
    if (!indexed || 2 * (Objects.size() + Removed) > NameIndex.size()) {
        Reindex();
        return true;
    }
    FirstOfName.erase(FirstOfName.begin() + first, FirstOfName.begin() + first + count);
    FirstOfName.insert(FirstOfName.begin() + first, hashes.size(), 0);
    for (size_t k = 0; k < hashes.size(); ++k) {
        const int at = first + static_cast<int>(k);
        const int found = IndexedFind(Objects[static_cast<size_t>(at)]->Name(), hashes[k]);
        // An object of the same name further on is no longer the first of its name.
        if (found > at)
            FirstOfName[static_cast<size_t>(found)] = 0;
        FirstOfName[static_cast<size_t>(at)] = (found < 0 || found > at) ? 1 : 0;
        IndexInsert(hashes[k], at);
    }
    return true;
}

C3DObject* C3DObjectList::Get(int i) {
    if (i < 0 || i >= Count())
        return nullptr;
    return Objects[static_cast<size_t>(i)].get();
}

const C3DObject* C3DObjectList::Get(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return Objects[static_cast<size_t>(i)].get();
}

int C3DObjectList::FindIndex(const std::string& name) const {
    for (int guess : {LastFound + 1, LastFound}) {
        if (guess >= 0 && guess < Count() && static_cast<size_t>(guess) < FirstOfName.size() &&
            FirstOfName[static_cast<size_t>(guess)] &&
            NamesEqualIgnoringCase(Objects[static_cast<size_t>(guess)]->Name(), name)) {
            LastFound = guess;
            return guess;
        }
    }
    const int found = IndexedFind(name, NameHash(name));
    if (found >= 0) {
        LastFound = found;
        return found;
    }
    // An object renamed after it was added is not under its new name in the index.
    for (int i = 0; i < Count(); ++i) {
        if (NamesEqualIgnoringCase(Objects[static_cast<size_t>(i)]->Name(), name))
            return i;
    }
    return -1;
}

C3DObject* C3DObjectList::Find(const std::string& name) {
    return Get(FindIndex(name));
}

const C3DObject* C3DObjectList::Find(const std::string& name) const {
    return Get(FindIndex(name));
}

const C3DObject* C3DObjectList::FindTile(int tier, int tile) const {
    const auto before = [](const std::unique_ptr<C3DObject>& object, std::pair<int, int> wanted) {
        const C3DObjectId& id = object->Id();
        return std::make_pair(id.Tier, id.Tile) < wanted;
    };
    const auto found =
        std::lower_bound(Objects.begin(), Objects.end(), std::make_pair(tier, tile), before);
    if (found == Objects.end())
        return nullptr;
    const C3DObjectId& id = (*found)->Id();
    return id.Kind == C3DObjectKind::Tile && id.Tier == tier && id.Tile == tile ? found->get()
                                                                                : nullptr;
}

C3DObject* C3DObjectList::FindTile(int tier, int tile) {
    return const_cast<C3DObject*>(static_cast<const C3DObjectList*>(this)->FindTile(tier, tile));
}

void C3DObjectList::SetBox(const C3DPoint& min, const C3DPoint& max, double radius) {
    MinPoint = min;
    MaxPoint = max;
    CentrePoint = MinPoint + MaxPoint;
    CentrePoint.Scale(0.5);
    Radius = radius;
}

void C3DObjectList::ComputeBox() {
    if (Objects.empty())
        return;
    MaxPoint = Objects.front()->BoxMax();
    MinPoint = Objects.front()->BoxMin();
    for (const auto& object : Objects)
        ExtendBox(MinPoint, MaxPoint, object->BoxMin(), object->BoxMax());
    CentrePoint = MinPoint + MaxPoint;
    CentrePoint.Scale(0.5);
    Radius = 0.0;
    for (const auto& object : Objects) {
        // An object whose box lies within the radius found so far has no vertex beyond it: its
        // vertices, a separate block of memory for each object, need not be read. The margin
        // covers any difference in rounding between the box's reach and a vertex's distance.
        if (object->BoxIsCurrent() &&
            HorizontalReach(object->BoxMin(), object->BoxMax(), CentrePoint) * (1.0 + 1e-9) <
                Radius)
            continue;
        for (int k = 0; k < object->VertexCount(); ++k) {
            const C3DPoint v = object->GetVertex(k);
            const double dx = v.x - CentrePoint.x;
            const double dy = v.y - CentrePoint.y;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > Radius)
                Radius = r;
        }
    }
}
