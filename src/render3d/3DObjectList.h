// An ordered list of solids that owns them, with their common box. Lookup by name ignores
// letter case and goes through an index, so that finding every tile of a ring by name costs
// linear time in the number of tiles.
#pragma once

#include "render3d/3DObject.h"
#include "render3d/3DPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class C3DObjectList {
public:
    // Destroys all objects, kept ones included. The box, centre and radius stay as they were.
    void Clear();
    // Empties the list like Clear but keeps its objects for TakeSpare to hand out again, so that a
    // model rebuilt at about the same size reuses their memory instead of freeing and allocating
    // it object by object.
    void ClearKeepingObjects();
    // The next kept object, its contents as they were, or a new empty one when none is left.
    std::unique_ptr<C3DObject> TakeSpare();
    // Destroys the kept objects that were not taken again.
    void ReleaseSpares();
    int Count() const { return static_cast<int>(Objects.size()); }
    // Takes ownership; false when there is no object. Memory running out throws std::bad_alloc
    // for the model build's guard, with the list as it was. The object's name should be final
    // when it is added: the name index is made here.
    bool Add(std::unique_ptr<C3DObject> object);
    // Adds the objects in order as Add adds each and empties objects; returns how many were
    // added. The name index slots of a run of names are fetched from memory together before
    // they are used: in the table of a long list each slot is otherwise a wait on memory.
    int AddRun(std::vector<std::unique_ptr<C3DObject>>& objects);
    // None when out of range.
    C3DObject* Get(int i);
    const C3DObject* Get(int i) const;
    // The first object whose name equals name ignoring letter case, or none.
    C3DObject* Find(const std::string& name);
    const C3DObject* Find(const std::string& name) const;
    int FindIndex(const std::string& name) const;
    // Placed tile j of tier i, found by its identity, or none. A tile model holds its tiles in the
    // order of their tier and place in the ring (a build adds them so, an update replaces a ring
    // where it stands), which the search relies on.
    C3DObject* FindTile(int tier, int tile);
    const C3DObject* FindTile(int tier, int tile) const;
    // Takes every object out of the list, in order, leaving it empty.
    std::vector<std::unique_ptr<C3DObject>> TakeAll();
    // Puts objects, in order, in place of the count objects from position first (destroying
    // those), as if the list had been made anew with them there; objects is left empty. False,
    // with the list unchanged, when the range does not lie in the list or memory runs out.
    bool ReplaceRange(int first, int count, std::vector<std::unique_ptr<C3DObject>>& objects);
    // Makes room for count objects, so that a long list is not rehashed as it grows. Memory
    // running out throws std::bad_alloc, as in Add.
    void Reserve(int count);

    // Sets the box and the radius found by other means, and the centre as ComputeBox makes it.
    void SetBox(const C3DPoint& min, const C3DPoint& max, double radius);
    // The box over the objects' stored boxes, its centre, and the largest horizontal distance of
    // any vertex from the centre. Nothing changes when the list is empty.
    void ComputeBox();
    C3DPoint Centre() const { return CentrePoint; }
    C3DPoint BoxMax() const { return MaxPoint; }
    C3DPoint BoxMin() const { return MinPoint; }
    double Radius = 0.0;

private:
    std::vector<std::unique_ptr<C3DObject>> Objects;
    // Objects of the list before ClearKeepingObjects; those before NextSpare are handed out.
    std::vector<std::unique_ptr<C3DObject>> Spares;
    size_t NextSpare = 0;
    // Open-addressed table from the hash of the case-folded name to the object's position: one
    // probe usually finds a name, however long the list.
    // A slot's index is -1 while it was never used and -2 once its object left the list (the
    // search for a name goes on past such a slot).
    static constexpr int EmptySlot = -1;
    static constexpr int RemovedSlot = -2;
    struct Slot {
        std::uint64_t Hash = 0;
        int Index = EmptySlot;
    };
    size_t Removed = 0;
    int IndexedFind(const std::string& name, std::uint64_t hash) const;
    bool AddHashed(std::unique_ptr<C3DObject> object, std::uint64_t hash);
    void IndexInsert(std::uint64_t hash, int index);
    void IndexResize(size_t slots);
    // Makes the name index and the first-of-name marks again from the objects as they stand.
    void Reindex();
    std::vector<Slot> NameIndex;
    // 1 for an object that is the first of its name. Tiles are looked up in the order they were
    // added, so the object after the last one found is tried first, without the index.
    std::vector<unsigned char> FirstOfName;
    // The hash of each object's name as it was added.
    std::vector<std::uint64_t> Hashes;
    mutable int LastFound = -1;
    C3DPoint CentrePoint;
    C3DPoint MaxPoint;
    C3DPoint MinPoint;
};

// Equality of two names ignoring the case of ASCII letters; the bytes of other characters
// (multibyte sequences included) must match exactly.
bool NamesEqualIgnoringCase(const std::string& a, const std::string& b);
