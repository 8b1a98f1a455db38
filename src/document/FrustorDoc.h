// The document: one assembly with its change history, the modified flag, the list operations on
// the tiers, and opening and saving. Needs no window; the desktop view, the CLI and the tests
// all drive it.
#pragma once

#include "document/AssemblyFile.h"
#include "document/History.h"
#include "model/Assembly.h"

#include <functional>
#include <string>

class SettingsStore;

class CFrustorDoc {
public:
    // A new document with the display values of an empty store.
    CFrustorDoc();
    // A new document: one default tier in the store's tier colour, the store's display values.
    explicit CFrustorDoc(const SettingsStore& store);

    // Starts over as a new document (one default tier, empty history, not modified).
    void NewDocument(const SettingsStore& store);

    // The model the solver works on: pass it to SolveTier.
    Assembly& GetAssembly() { return Model; }
    const Assembly& GetAssembly() const { return Model; }

    int TierCount() const { return Model.TierCount(); }
    // The tier at index, or none outside 0..TierCount-1.
    Tier* TierAt(int index) { return Model.TierAt(index); }
    const Tier* TierAt(int index) const { return Model.TierAt(index); }

    double StretchX() const { return Model.StretchX; }
    double StretchY() const { return Model.StretchY; }
    void SetStretchX(double value) { Model.StretchX = value; }
    void SetStretchY(double value) { Model.StretchY = value; }
    bool Decimal() const { return Model.Decimal; }
    bool Metric() const { return Model.Metric; }
    bool Inscribed() const { return Model.Inscribed; }
    bool Interior() const { return Model.Interior; }
    bool Mitered() const { return Model.Mitered; }
    // Each setter stores only when the value differs and returns whether it did. Setting a flag
    // neither marks the document modified nor solves anything.
    bool SetDecimal(bool value) { return Store(Model.Decimal, value); }
    bool SetMetric(bool value) { return Store(Model.Metric, value); }
    bool SetInscribed(bool value) { return Store(Model.Inscribed, value); }
    bool SetInterior(bool value) { return Store(Model.Interior, value); }
    bool SetMitered(bool value) { return Store(Model.Mitered, value); }
    // The display colours read when the document was created or opened.
    COLORREF TierColor() const { return Model.TierColor; }
    COLORREF HighlightColor() const { return Model.HighlightColor; }

    bool IsModified() const { return Modified; }
    void SetModified(bool modified = true) { Modified = modified; }

    // List primitives. Each new tier is a copy of tier, unsolved until the next solve. They
    // return the new tier (valid until the list changes again), or none when no memory was
    // left or its tiles would take the assembly past MaxAssemblyTiles, with the list unchanged.
    Tier* AddTierAtFront(const Tier& tier);
    Tier* AddTierAtEnd(const Tier& tier);
    // The new tier takes index; an empty list or index 0 puts it at the front, an index past
    // the top appends it.
    Tier* InsertTierBefore(int index, const Tier& tier);
    // The new tier takes index + 1; an index past the top counts as the top, an empty list puts
    // it at the front.
    Tier* InsertTierAfter(int index, const Tier& tier);
    // Removes tier index. Nothing happens (false) for an index out of range or for the last
    // remaining tier: an assembly always has a tier.
    bool DeleteTier(int index);
    // Reverses the stack and swaps every tier's top and bottom: a dome becomes a bowl. Marks
    // the document modified; the command records the history before and re-solves after.
    void TurnUpsideDown();

    // The change history of the tiers and the stretch values. Undo and Redo leave the modified
    // flag alone.
    bool SaveHistory() { return Changes.SaveHistory(Model); }
    bool Undo() { return Changes.Undo(Model); }
    bool Redo() { return Changes.Redo(Model); }
    const History& GetHistory() const { return Changes; }

    // Scales every tier's diameters by diameterFactor and heights by heightFactor, with the
    // stretch values following the diameters, after recording one history entry. solveTier(i)
    // is called after tier i is scaled: the view selects it, loads the panel and solves it.
    // Factors that CheckScaleFactors refuses change and record nothing: false, with message.
    // carryOn(i), when given, is asked before tier i is scaled; when it says no, the assembly,
    // the modified flag and the history go back to what they were before (no undone states
    // come back) and the result is false with message empty.
    bool ScaleAssembly(double heightFactor, double diameterFactor,
                       const std::function<void(int)>& solveTier, std::string& message,
                       const std::function<bool(int)>& carryOn = nullptr);

    // Opens path (.tir, or JSON for ".json"). On success the document holds the file's
    // assembly with the store's display values, an empty history and is not modified; the
    // caller shows result.VersionMessage, or refuses the file when result.VersionUnsupported.
    // On failure nothing changes and result.Error names the file and the reason.
    bool OpenDocument(const std::string& path, const SettingsStore& store,
                      AssemblyFileResult& result);
    // Saves to path without ever damaging the previous file; clears the modified flag.
    bool SaveDocument(const std::string& path, std::string& error);

private:
    static bool Store(bool& flag, bool value);
    Tier* InsertAt(std::size_t position, const Tier& tier);

    Assembly Model;
    History Changes;
    bool Modified = false;
};
