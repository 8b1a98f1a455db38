// "Change Assembly Dimensions": scale factors for the heights and the diameters of the whole
// assembly, entered as factors or as the wanted overall size, with the bounding size of the 3D
// model beside them. Every number is in inches with three decimals, whatever the display.
#pragma once

#include "document/AssemblyScaling.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class UserPrompt;

class CChangeDimensionsDlg : public QDialog {
public:
    CChangeDimensionsDlg(double currentHeight, double currentDiameter, double boundingHeight,
                         double boundingDiameter, UserPrompt& prompt, QWidget* parent = nullptr);

    // The factors of the accepted dialog.
    double HeightFactor() const { return AcceptedHeight; }
    double DiameterFactor() const { return AcceptedDiameter; }

    QLineEdit* CurrentHeightField() const { return CurrentHeightEdit; }
    QLineEdit* CurrentDiameterField() const { return CurrentDiameterEdit; }
    QLineEdit* HeightFactorField() const { return HeightFactorEdit; }
    QLineEdit* DiameterFactorField() const { return DiameterFactorEdit; }
    QLineEdit* DesiredHeightField() const { return DesiredHeightEdit; }
    QLineEdit* DesiredDiameterField() const { return DesiredDiameterEdit; }
    QLineEdit* BoundingHeightField() const { return BoundingHeightEdit; }
    QLineEdit* BoundingDiameterField() const { return BoundingDiameterEdit; }
    QCheckBox* KeepProportionalBox() const { return KeepProportional; }

    // OK also refuses factors that would make design too large (see CheckScaleFactors).
    void CheckAgainst(const Assembly* design) { Fields.Design = design; }

    // OK: both factors above 0 close the dialog; otherwise the refusal and it stays open.
    void accept() override;

private:
    // Writes every field from Fields; the change handlers ignore what the dialog writes.
    void ShowFields();

    CScaleFields Fields;
    UserPrompt& Prompt;
    bool Writing = false;
    double AcceptedHeight = 1.0;
    double AcceptedDiameter = 1.0;
    QLineEdit* CurrentHeightEdit;
    QLineEdit* CurrentDiameterEdit;
    QLineEdit* HeightFactorEdit;
    QLineEdit* DiameterFactorEdit;
    QLineEdit* DesiredHeightEdit;
    QLineEdit* DesiredDiameterEdit;
    QLineEdit* BoundingHeightEdit;
    QLineEdit* BoundingDiameterEdit;
    QCheckBox* KeepProportional;
};
