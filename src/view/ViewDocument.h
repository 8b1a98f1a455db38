// What a view needs of the document it shows: the assembly, the change history and the
// modified flag, and for the commands the document itself and the display settings store.
#pragma once

class Assembly;
class CFrustorDoc;
class SettingsStore;

class CViewDocument {
public:
    virtual ~CViewDocument() = default;
    virtual Assembly& Model() = 0;
    // Records the current state as the most recent earlier one.
    virtual void SaveHistory() = 0;
    virtual void SetModified() = 0;
    // The document set its modified flag back itself (a change it stopped and undid).
    virtual void ModifiedFlagRestored() {}
    // The document with its tier list operations and its history; the commands that change the
    // list or step the history do nothing without one.
    virtual CFrustorDoc* Document() { return nullptr; }
    // Where the display commands write the user's choices at once; none writes nothing.
    virtual SettingsStore* DisplayStore() { return nullptr; }
};
