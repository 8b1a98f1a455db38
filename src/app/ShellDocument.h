// What the application shell needs of a document beyond what its view needs: reading and
// writing its file, its name and its modified flag.
#pragma once

#include "view/ViewDocument.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class CShellDocument : public CViewDocument {
public:
    virtual bool IsModified() const = 0;
    // Read or write the file; false when it failed. Save tells the user why, and so does Open
    // unless failure is given: then it gets the reason, naming the file, to be told together
    // with others.
    virtual bool Open(const QString& path, std::string* failure) = 0;
    virtual bool Save(const QString& path) = 0;
    // The design as a recovery copy keeps it; empty when the document keeps no such copy.
    virtual std::string RecoveryBytes() const { return {}; }
    // Opens a recovery copy: the document is then modified, as it was when the copy was kept.
    virtual bool OpenRecovered(const QString& copyPath, std::string* failure) {
        return Open(copyPath, failure);
    }

    // Called whenever the modified flag may have changed.
    std::function<void()> OnModifiedChanged;
};

using DocumentFactory = std::function<std::unique_ptr<CShellDocument>()>;
