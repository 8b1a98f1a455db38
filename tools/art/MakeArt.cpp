// Draws the diameter diagram and the About box artwork into resources/. Run once by hand when the
// pictures change (see tools/art/README.md); the PNG files it writes are committed.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr double Pi = 3.14159265;

// Holds model coordinates, and also the result of Camera::View, where Y is depth and Z is height
// on the screen.
struct Point3 {
    double X, Y, Z;
};

// Corners run around the edge: two at the bottom, then two at the top in reverse. DrawQuads
// depends on this order for the outline and for the face direction it takes from corners 0, 1 and
// 3.
struct Quad {
    Point3 P[4];
    QColor Color;
};

// One ring of n flat tiles between two regular polygons; corners at half-tile angles so that
// the stretch cuts pass through the middle of a tile.
void AddRing(std::vector<Quad>& quads, int n, double bottomDiameter, double topDiameter, double z0,
             double height, QColor color, double stretchX = 0, double stretchY = 0,
             double explode = 0) {
    auto corner = [&](int j, double diameter, double z) {
        // With n = 8, tile 0 spans 22.5 to 67.5 degrees and tile 7 spans 337.5 to 382.5, so the
        // middle of tile 7 lies on the X axis. That holds for both axes when n is a multiple of 4.
        const double a = (j + 0.5) * 2 * Pi / n;
        Point3 p{diameter / 2 * std::cos(a), diameter / 2 * std::sin(a), z};
        // Corners on the positive side move by the whole stretch and the others stay, so a tile
        // that straddles the cut grows wider while the rest keep their shape.
        if (p.X > 1e-9)
            p.X += stretchX;
        if (p.Y > 1e-9)
            p.Y += stretchY;
        return p;
    };
    for (int j = 0; j < n; ++j) {
        Quad q{{corner(j, bottomDiameter, z0), corner(j + 1, bottomDiameter, z0),
                corner(j + 1, topDiameter, z0 + height), corner(j, topDiameter, z0 + height)},
               color};
        // Each tile slides outward by its own centre's distance from the axis times explode: a
        // centre at (4, 0) with 0.25 moves by 1. The centre is summed completely before a corner
        // moves, and Z is left alone.
        if (explode > 0) {
            double cx = 0, cy = 0;
            for (const Point3& p : q.P) {
                cx += p.X / 4;
                cy += p.Y / 4;
            }
            for (Point3& p : q.P) {
                p.X += cx * explode;
                p.Y += cy * explode;
            }
        }
        quads.push_back(q);
    }
}

// A parallel projection: Project ignores depth, so Scale holds at every distance and far tiles are
// not drawn smaller. Depth serves only for sorting and shading.
struct Camera {
    double Azimuth = -20;  // degrees
    double Elevation = 25; // degrees, looking down
    double Scale = 10;     // pixels per unit
    QPointF Centre;

    // Turns the point about the vertical axis, then tilts it. At elevation 0, up is simply Z; at
    // 90 degrees, up is the turned y and depth is -Z, so higher points are nearer to the viewer.
    Point3 View(const Point3& p) const {
        const double a = Azimuth * Pi / 180, e = Elevation * Pi / 180;
        const double x = p.X * std::cos(a) - p.Y * std::sin(a);
        const double y = p.X * std::sin(a) + p.Y * std::cos(a);
        // x to the right, depth away from the viewer, height up.
        const double up = p.Z * std::cos(e) + y * std::sin(e);
        const double depth = y * std::cos(e) - p.Z * std::sin(e);
        return {x, depth, up};
    }
    QPointF Project(const Point3& p) const {
        const Point3 v = View(p);
        // Height is subtracted because image rows count downward. With the icon's scale of 9 and
        // centre (16, 25), the point (0, 0, 1.6) lands near row 12, above the origin's row 25.
        return {Centre.x() + v.X * Scale, Centre.y() - v.Z * Scale};
    }
};

// Nearer tiles are painted over farther ones, with no depth buffer. The list is taken by value, so
// sorting leaves the caller's order untouched.
void DrawQuads(QPainter& painter, std::vector<Quad> quads, const Camera& camera, bool wireframe) {
    // The sum of the corner depths ranks tiles just as their mean would, since each quad has four
    // corners.
    auto depth = [&](const Quad& q) {
        double d = 0;
        for (const Point3& p : q.P)
            d += camera.View(p).Y;
        return d;
    };
    // Larger depth is farther away, so descending order puts the back of the ring first. Reversing
    // it would let back tiles cover front ones.
    std::sort(quads.begin(), quads.end(),
              [&](const Quad& a, const Quad& b) { return depth(a) > depth(b); });
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Quad& q : quads) {
        QPolygonF polygon;
        for (const Point3& p : q.P)
            polygon << camera.Project(p);
        if (wireframe) {
            painter.setPen(QPen(QColor(0, 0, 0), 1));
            painter.setBrush(Qt::NoBrush);
        } else {
            // Light from the viewer's upper left: faces turned to it are lighter.
            const Point3 a = camera.View(q.P[0]), b = camera.View(q.P[1]), c = camera.View(q.P[3]);
            // Two edges leaving corner 0, along the bottom and up the side; their cross product is
            // perpendicular to the tile.
            const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
            const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
            // If two of these corners coincide, as with a bottom diameter of 0, the product is
            // zero. Skipping the division then gives light 0 and the darkest shade instead of NaN.
            if (length > 0) {
                nx /= length;
                ny /= length;
                nz /= length;
            }
            // The absolute value lights both sides of a tile alike, so corner order does not
            // matter here. The light vector is just under unit length, which keeps f between 0.45
            // and 1 and the colour parts within 0 to 255.
            const double light = std::fabs(-0.45 * nx - 0.75 * ny + 0.48 * nz);
            const double f = 0.45 + 0.55 * light;
            painter.setPen(QPen(QColor(60, 60, 60), 1));
            painter.setBrush(
                QColor(int(q.Color.red() * f), int(q.Color.green() * f), int(q.Color.blue() * f)));
        }
        painter.drawPolygon(polygon);
    }
}

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

const QColor Grey(192, 192, 192);

// QImage chooses the file format from the path's suffix and does not create folders, so the target
// folder must already exist.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// An octagonal ring seen from above with the circle each diameter choice measures.
void DrawRingFromAbove(QPainter& painter, QPointF centre, double insideApothem, double thickness,
                       bool inscribed) {
    const int n = 8;
    // Dividing an apothem by this cosine gives the corner distance: an apothem of 50 puts the
    // inner corners at about 54.1, and 50 + 14 puts the outer ones at about 69.3.
    const double c = std::cos(Pi / n);
    const double inner = insideApothem / c;
    const double outer = (insideApothem + thickness) / c;
    QPolygonF innerPolygon, outerPolygon;
    for (int j = 0; j < n; ++j) {
        const double a = (j + 0.5) * 2 * Pi / n;
        innerPolygon << centre + QPointF(inner * std::cos(a), inner * std::sin(a));
        outerPolygon << centre + QPointF(outer * std::cos(a), outer * std::sin(a));
    }
    // QPainterPath fills by the odd-even rule unless told otherwise, so the inner polygon becomes
    // a hole in the outer one. Closing each subpath draws its last edge.
    QPainterPath ring;
    ring.addPolygon(outerPolygon);
    ring.closeSubpath();
    ring.addPolygon(innerPolygon);
    ring.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Grey);
    painter.drawPath(ring);
    for (int j = 0; j < n; ++j)
        painter.drawLine(innerPolygon[j], outerPolygon[j]);
    // The inside apothem reaches the middles of the inner faces; the outer corner distance reaches
    // the farthest points of the ring.
    const double radius = inscribed ? insideApothem : outer;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
}

QImage DiameterPicture() {
    QImage image = NewImage(301, 205);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawRingFromAbove(painter, QPointF(75, 85), 50, 14, true);
    // The larger circle has a radius of about 71.4, so it spans columns 155 to 297 of 301 and ends
    // above the caption at row 160.
    DrawRingFromAbove(painter, QPointF(226, 85), 52, 14, false);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text the same whatever the screen resolution.
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 160, 150, 45), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Inscribed:\ntouches the inside faces"));
    painter.drawText(QRectF(151, 160, 150, 45), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Circumscribed:\nthrough the outside corners"));
    return image;
}

// The About box frames: a small lamp, dark and then lit.
QImage AboutFrame(bool lit) {
    QImage image = NewImage(75, 81);
    QPainter painter(&image);
    // Without smoothing, edges add no blended colours before the palette conversion below.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    // The rays start at row 42, inside the bulb's circle, so they are drawn first and the bulb
    // covers their upper ends.
    if (lit) {
        painter.setPen(QPen(QColor(255, 200, 0), 1));
        for (int k = -3; k <= 3; ++k)
            painter.drawLine(QPointF(37 + k * 3, 42), QPointF(37 + k * 9, 62));
        painter.setPen(QPen(Qt::black, 1));
    }
    painter.setBrush(lit ? QColor(255, 255, 0) : QColor(128, 128, 128));
    painter.drawPolygon(
        QPolygonF({QPointF(22, 40), QPointF(52, 40), QPointF(45, 18), QPointF(29, 18)}));
    painter.drawLine(37, 8, 37, 18);
    painter.drawLine(30, 70, 44, 70);
    painter.drawLine(37, 62, 37, 70);
    painter.setBrush(lit ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawEllipse(QPoint(37, 45), 4, 4);
    painter.end();
    // Sixteen colours, like the rest of the box's small artwork.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
        .convertToFormat(QImage::Format_RGB32);
}

// The background stays transparent, unlike the white pictures above. The base is 3 units across,
// so at scale 9 it takes at most 27 of the 32 columns.
QImage Icon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    std::vector<Quad> quads;
    AddRing(quads, 8, 3, 1.4, 0, 1.6, QColor(230, 190, 60));
    Camera camera;
    camera.Scale = 9;
    camera.Centre = QPointF(16, 25);
    DrawQuads(painter, quads, camera, false);
    return image;
}
} // namespace

int main(int argc, char** argv) {
    // Created before the argument check because Qt removes the options it recognises from argc and
    // argv, and needed before text is drawn.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeArt RESOURCES_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The first failed save stops the chain, so later pictures are neither drawn nor written and
    // the exit code is 1.
    bool ok = Save(DiameterPicture(), folder + "/help/diameter.png") &&
              Save(AboutFrame(false), folder + "/about/frame-a.png") &&
              Save(AboutFrame(true), folder + "/about/frame-b.png") &&
              Save(Icon(), folder + "/about/frustor-icon.png");
    return ok ? 0 : 1;
}
