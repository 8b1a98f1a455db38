// "Shape From Profile": the profile kind and its values or points, how the tiers and their tiles
// are chosen, the thickness; a drawing of the profile with the tier walls over it (the points'
// handles can be dragged there), a live 3D picture of the stack and a table of its tiers. OK hands
// the fitted tiers to the view, which puts them in place of the document's tiers as one change.
#pragma once

#include "model/Assembly.h"
#include "profile/ProfileFit.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class CDimensionEdit;
class CProfileDrawing;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QWidget;

class CShapeFromProfileDlg : public QDialog {
public:
    // current: the document's assembly, whose settings (diameter convention, mitering,
    // stretch) the preview uses and whose stack gives the starting values. format: the panel's
    // length format.
    CShapeFromProfileDlg(const Assembly& current, int format, QWidget* parent = nullptr);
    ~CShapeFromProfileDlg() override;

    // The fitted tiers and the thickness of the accepted dialog.
    const std::vector<FittedTier>& FittedTiers() const { return Fitted; }
    double Thickness() const;
    // The assembly the preview shows, solved.
    const Assembly& PreviewAssembly() const { return Preview; }
    // The points of the custom profile, as the dialog holds them.
    const std::vector<ProfilePoint>& CustomPoints() const { return Points; }

    QComboBox* KindBox() const { return Kind; }
    CDimensionEdit* HeightField() const { return HeightEdit; }
    CDimensionEdit* BottomField() const { return BottomEdit; }
    CDimensionEdit* TopField() const { return TopEdit; }
    QTableWidget* PointTable() const { return Table; }
    QComboBox* InterpolationBox() const { return Between; }
    CProfileDrawing* Drawing() const { return ProfileView; }
    QWidget* ScenePreview() const { return SceneView; }
    QRadioButton* EqualHeightsButton() const { return EqualButton; }
    QSpinBox* TierCountBox() const { return TierCount; }
    QRadioButton* ToleranceButton() const { return ToleranceChoice; }
    CDimensionEdit* ToleranceField() const { return ToleranceEdit; }
    QCheckBox* StripBox() const { return StripChoice; }
    CDimensionEdit* StripField() const { return StripEdit; }
    QRadioButton* TilesButton() const { return TilesChoice; }
    QSpinBox* TilesBox() const { return Tiles; }
    QRadioButton* TileWidthButton() const { return WidthChoice; }
    CDimensionEdit* TileWidthField() const { return WidthEdit; }
    QCheckBox* SeamsBox() const { return SeamsChoice; }
    QTableWidget* TierTable() const { return Tiers; }
    CDimensionEdit* ThicknessField() const { return ThicknessEdit; }
    QLabel* StatusLabel() const { return Status; }
    QPushButton* OkButton() const { return Ok; }

private:
    // Fits the tiers to the values now in the dialog and shows the result everywhere.
    void Refit();
    // The message for the first field or point cell of kind whose text is not wholly a length (or
    // a length past the bound); empty when all read.
    std::string TextProblem(ProfileKind kind) const;
    void KindChanged();
    void ShowPoints();
    void PointEdited(int row, int column);
    void MovePoint(int index, const ProfilePoint& point);
    void AddPointAfterSelection();
    void RemoveSelectedPoint();
    // The fields that only count with a choice made are greyed without it.
    void EnableChoices();
    void ShowTiers();

    Assembly Preview;
    std::vector<FittedTier> Fitted;
    std::vector<ProfilePoint> Points;
    // The colours of the stack the dialog opened on, which the fitted tiers keep.
    std::vector<COLORREF> Colors;
    int Format;
    bool Writing = false;
    double Foot = 0.0;
    // The standard kind shown last, from which a custom profile takes its first points.
    ProfileKind LastStandard = ProfileKind::Sphere;

    QComboBox* Kind;
    CDimensionEdit* HeightEdit;
    CDimensionEdit* BottomEdit;
    CDimensionEdit* TopEdit;
    QTableWidget* Table;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QComboBox* Between;
    CProfileDrawing* ProfileView;
    QWidget* SceneView;
    QRadioButton* EqualButton;
    QSpinBox* TierCount;
    QRadioButton* ToleranceChoice;
    CDimensionEdit* ToleranceEdit;
    QCheckBox* StripChoice;
    CDimensionEdit* StripEdit;
    QRadioButton* TilesChoice;
    QSpinBox* Tiles;
    QRadioButton* WidthChoice;
    CDimensionEdit* WidthEdit;
    QCheckBox* SeamsChoice;
    QTableWidget* Tiers;
    CDimensionEdit* ThicknessEdit;
    QLabel* Status;
    QPushButton* Ok;
};
