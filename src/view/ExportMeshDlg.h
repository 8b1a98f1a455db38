// The Export 3D Model dialog: the file (its ending names the format), tiles or the assembly
// form, the edges, the exploded view and the unit; Export builds and writes the model off the
// window's thread, with a progress dialog that can cancel it.
#pragma once

#include "mesh/MeshExport.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"

#include <QDialog>

#include <functional>

class CDimensionEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CExportMeshDlg : public QDialog {
public:
    // lengthFormat is the DF_ format the wall is shown and typed in.
    CExportMeshDlg(const C3DModel& scene, const Assembly& assembly, int lengthFormat,
                   QWidget* parent = nullptr);

    void SetChoices(const CMeshOptions& options, const QString& path);
    CMeshOptions Choices() const;
    MeshUnit Unit() const;
    QString Path() const;

    // Browse asks here for the file (suggested name and filter); empty cancels.
    std::function<QString(const QString& suggested, const QString& filter)> AskFileName;
    // Errors, and what the export left out, are told here.
    std::function<void(const QString& message)> ShowMessage;
    // The file written by the last successful Export, and what it holds.
    QString WrittenFile;
    QString WrittenReport;

    QLineEdit* FileField() const { return File; }
    QComboBox* UnitChoice() const { return UnitBox; }
    QPushButton* ExportButton() const { return ExportPush; }

private:
    void Refresh();
    void Browse();
    void ExportFile();

    const C3DModel& Scene;
    const Assembly& Model;
    int LengthFormat;

    QLineEdit* File = nullptr;
    QPushButton* BrowsePush = nullptr;
    QRadioButton* Tiles = nullptr;
    QRadioButton* Form = nullptr;
    CDimensionEdit* Wall = nullptr;
    QSpinBox* Split = nullptr;
    QComboBox* EdgesBox = nullptr;
    QCheckBox* Exploded = nullptr;
    QComboBox* UnitBox = nullptr;
    QLabel* Status = nullptr;
    QPushButton* ExportPush = nullptr;
    QPushButton* ClosePush = nullptr;
    // The format the unit was last chosen for: a new ending brings in its own unit.
    const void* UnitFormat = nullptr;
};
