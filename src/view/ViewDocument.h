// What a view needs of the document it shows: the assembly, the change history and the
// modified flag.
#pragma once

class Assembly;

class CViewDocument {
public:
    virtual ~CViewDocument() = default;
    virtual Assembly& Model() = 0;
    // Records the current state as the most recent earlier one.
    virtual void SaveHistory() = 0;
    virtual void SetModified() = 0;
};
