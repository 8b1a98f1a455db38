// "What Do You Want to Print?": the five print choices, with small previews of the 3D picture in
// colour and in outline beside the two 3D choices.
#pragma once

#include "print/PagePlan.h"
#include "print/PrintScene.h"

#include <QDialog>

class QCheckBox;

class CPrintItemsDlg : public QDialog {
public:
    // scene draws the previews; it must outlive the dialog.
    CPrintItemsDlg(const CPrintChoices& choices, CPrintScene& scene, QWidget* parent = nullptr);

    // The choices as the boxes are checked now.
    CPrintChoices Choices() const;

    QCheckBox* TierPagesBox() const { return TierPages; }
    QCheckBox* TopTemplateBox() const { return TopTemplate; }
    QCheckBox* BottomTemplateBox() const { return BottomTemplate; }
    QCheckBox* ColorBox() const { return Color3D; }
    QCheckBox* OutlineBox() const { return Outline3D; }
    QCheckBox* LitBox() const { return Lit3D; }
    QWidget* ColorPreview() const { return ColorFrame; }
    QWidget* OutlinePreview() const { return OutlineFrame; }

private:
    QCheckBox* TierPages;
    QCheckBox* TopTemplate;
    QCheckBox* BottomTemplate;
    QCheckBox* Color3D;
    QCheckBox* Outline3D;
    QCheckBox* Lit3D;
    QWidget* ColorFrame;
    QWidget* OutlineFrame;
};
