// Renders the help pictures of real assemblies with the program's own 3D code: the same tile
// solver, model build and scene drawing the document windows use. Run by hand (see README.md);
// the PNG files it writes are committed.
#include "model/Assembly.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/3DViewState.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/SceneRenderer.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Filled by position from brace lists, with the top diameter before the bottom one: {12, 4, 14,
// 16, 0.125} is 12 tiles, height 4, narrowing from 16 to 14.
struct TierValues {
    double N, H, Top, Bottom, T;
};

// Builds an assembly from tiers listed from the bottom up, then solves each in turn. The stretch
// has to agree in the assembly, the host's accepted values and the panel fields, so all three are
// set from the same arguments.
Assembly MakeAssembly(const std::vector<TierValues>& tiers, double stretchX = 0,
                      double stretchY = 0) {
    Assembly assembly;
    // Leaves only the listed tiers, so that index i here is also the index in the caller's list.
    assembly.Tiers.clear();
    for (const TierValues& values : tiers) {
        Tier tier;
        tier.NumTiles = values.N;
        tier.Height = values.H;
        tier.TopDiameter = values.Top;
        tier.BottomDiameter = values.Bottom;
        tier.Thickness = values.T;
        tier.Color = assembly.TierColor;
        assembly.Tiers.push_back(tier);
    }
    assembly.StretchX = stretchX;
    assembly.StretchY = stretchY;
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.AcceptedStretchX = stretchX;
    host.AcceptedStretchY = stretchY;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        host.TierNum = i;
        host.LoadPanelFromTier(assembly, i);
        // Written after the panel is loaded, so the solver finds these values whatever the load
        // put there.
        host.SetPanelValue(PanelField::StretchX, stretchX);
        host.SetPanelValue(PanelField::StretchY, stretchY);
        // A tier that fails is reported by index and the loop goes on; the assembly is still
        // returned with every tier, and the exit code does not show it.
        if (!SolveTier(assembly, host, RecalcCause::ResolveOnly()))
            std::fprintf(stderr, "tier %d not solved\n", i);
    }
    return assembly;
}

// Callers fill this by position, as in Shot{1, 20, -25, true, false, 1.2}, so the order of the
// fields matters. Fields left off the end keep their defaults.
struct Shot {
    // Tiers count from 0, so the -1 that some callers pass matches no tier.
    int CurrentTier = 0;
    double Azimuth = 20;
    double Elevation = 25;
    bool Solid = true;
    // Keep only one tile of the model, with the camera fitted to it.
    bool OneTile = false;
    // How much farther than the fitted eye point the camera stands.
    double Distance = 1.0;
};

// Draws the assembly into rect of the picture, as a document window would show it.
void Render(QImage& picture, const Assembly& assembly, const QRect& rect, const Shot& shot) {
    // Each call starts from a new view state, so nothing carries over from one picture to the
    // next. The settings are filled in before BuildModel receives the view.
    auto view = std::make_unique<C3DViewState>();
    view->Mitered = assembly.Mitered;
    view->AcceptedStretchX = assembly.StretchX;
    view->AcceptedStretchY = assembly.StretchY;
    view->SolidFill = shot.Solid;
    view->ResultsValid = true;
    view->CurrentTier = shot.CurrentTier;
    BuildModel(*view, assembly);
    // The count check guards Get(1); a model with a single tile is drawn as it is.
    if (shot.OneTile && view->TileModel.Count() > 1) {
        // Tile 0 is drawn filled even in wireframe, so the picture takes tile 1.
        auto tile = std::make_unique<C3DObject>(*view->TileModel.Get(1));
        // The tile was copied before this call empties the model. The box is computed next and the
        // camera fitted last, so that both follow the single tile and not the whole ring.
        view->TileModel.Clear();
        view->TileModel.Add(std::move(tile));
        view->TileModel.ComputeBox();
        UpdateCameraFit(*view);
    }
    view->Camera.Azimuth = shot.Azimuth;
    view->Camera.Elevation = shot.Elevation;
    // The eye moves along the line from the fitted centre to the fitted eye point, so the viewing
    // direction stays the same: 2.6 stands 2.6 times as far off, 0.9 a little closer, and 1.0
    // keeps the fit.
    const C3DPoint centre = view->Camera.FitCentre;
    const C3DPoint away = FitEyePoint(*view) - centre;
    view->Camera.EyePoint =
        centre + C3DPoint(away.x * shot.Distance, away.y * shot.Distance, away.z * shot.Distance);
    // The drawing's bevelled frame lies just outside the picture.
    const int w = rect.width(), h = rect.height();
    view->ClientRect = {0, 0, w, h};
    // For a 320 by 206 picture this is -3, -3 to 323, 209.
    view->ModelRect = {-3, -3, w + 3, h + 3};
    // The scene is drawn on a surface of its own, the size of rect, and then copied into place, so
    // it cannot spill over neighbouring parts of the picture.
    QtDeviceContext dc(w, h);
    CRecordingUserPrompt prompt;
    DrawScene(*view, assembly, dc, prompt);
    QPainter painter(&picture);
    painter.drawImage(rect.topLeft(), dc.Image());
}

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The white shows in the gaps between the scenes and behind the captions.
    image.fill(Qt::white);
    return image;
}

// Lines break only at newlines in the text, because the flags passed here do not ask for word
// wrap; a long caption has to carry its own breaks.
void Caption(QImage& picture, const QRect& rect, const QString& text, int flags) {
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, flags, text);
}

// The result reaches the exit code through main, which stops at the first false.
bool Save(const QImage& image, const QString& path) {
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QImage TierPicture() {
    QImage picture = NewImage(510, 206);
    // Each tier's top diameter equals the bottom diameter of the next, 14, 10 and then 6, so the
    // rings meet without a step.
    const Assembly shade = MakeAssembly({{12, 4, 14, 16, 0.125},
                                         {12, 4, 10, 14, 0.125},
                                         {12, 4, 6, 10, 0.125},
                                         {12, 3, 3, 6, 0.125}});
    // CurrentTier 1 has to match the "Tier # 1" in the caption below.
    Render(picture, shade, QRect(0, 0, 320, 206), Shot{1, 20, -25, true, false, 1.2});
    Caption(picture, QRect(335, 70, 175, 60),
            QStringLiteral("the selected tier\n(Tier # 1), drawn in the\nhighlight colour"),
            Qt::AlignLeft | Qt::AlignTop);
    Caption(picture, QRect(335, 150, 175, 20), QStringLiteral("Tier # 0, the bottom tier"),
            Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QImage TilePicture() {
    QImage picture = NewImage(275, 101);
    Assembly ring = MakeAssembly({{10, 5, 5, 8, 0.125}});
    // The copy is made after solving, so both halves show the same tile sizes, and blackening it
    // leaves the ring on the right in its own colour.
    Assembly darkRing = ring;
    darkRing.Tiers[0].Color = Rgb(0, 0, 0);
    // The two scenes are 137 wide and the second starts at column 138, which leaves one white
    // column between them in the 275.
    Render(picture, darkRing, QRect(0, 0, 137, 101), Shot{-1, -45, -15, false, true, 2.6});
    Render(picture, ring, QRect(138, 0, 137, 101), Shot{-1, 20, -25, true, false, 1.0});
    return picture;
}

QImage StretchPicture() {
    QImage picture = NewImage(464, 175);
    const struct {
        double X, Y;
        const char* Text;
    } domes[] = {{0, 0, "no stretch"}, {4, 0, "Stretch X 4"}, {4, 4, "Stretch X 4, Y 4"}};
    // The count matches the table above. Each dome takes a step of 155 columns and is 154 wide, so
    // the third ends at 310 + 154 = 464, the picture's width.
    for (int i = 0; i < 3; ++i) {
        // The last tier's top diameter of 0 closes the dome. Only the stretch differs between the
        // three, so they can be compared.
        const Assembly dome = MakeAssembly({{12, 2, 10.5, 12, 0.125},
                                            {12, 1.75, 8, 10.5, 0.125},
                                            {12, 1.5, 4.5, 8, 0.125},
                                            {12, 0.75, 0, 4.5, 0.125}},
                                           domes[i].X, domes[i].Y);
        Render(picture, dome, QRect(i * 155, 0, 154, 150), Shot{-1, 30, -35});
        Caption(picture, QRect(i * 155, 150, 154, 22), QString::fromLatin1(domes[i].Text),
                Qt::AlignHCenter | Qt::AlignBottom);
    }
    return picture;
}

QImage DomePicture() {
    QImage picture = NewImage(423, 132);
    // Both assemblies share the same first tier, so the right half shows the left ring with one
    // more on top. Each scene has its own camera fit, so the shared ring need not appear at the
    // same size.
    const Assembly one = MakeAssembly({{12, 2, 10.5, 12, 0.125}});
    const Assembly two = MakeAssembly({{12, 2, 10.5, 12, 0.125}, {12, 1.75, 8, 10.5, 0.125}});
    Render(picture, one, QRect(0, 0, 210, 110), Shot{-1, 20, -30, true, false, 0.9});
    Render(picture, two, QRect(212, 0, 211, 110), Shot{1, 20, -30, true, false, 0.9});
    Caption(picture, QRect(0, 110, 210, 22), QStringLiteral("Tier 0: one ring"),
            Qt::AlignHCenter | Qt::AlignBottom);
    Caption(picture, QRect(212, 110, 211, 22), QStringLiteral("Tier 1 added on top"),
            Qt::AlignHCenter | Qt::AlignBottom);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after Qt has taken out its own options, so exactly the folder must remain. Wrong
    // usage returns 2, a failed save 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: RenderHelpPictures RESOURCES_FOLDER\n");
        return 2;
    }
    // The help folder must already exist, since saving an image does not create it.
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/help/";
    const bool ok =
        Save(TierPicture(), folder + "tier.png") && Save(TilePicture(), folder + "tile.png") &&
        Save(StretchPicture(), folder + "stretch.png") && Save(DomePicture(), folder + "dome.png");
    return ok ? 0 : 1;
}
