// The Materials dialog: a row per material, read back strictly before it is saved.
#include "view/MaterialsDlg.h"

#include "document/AssemblyJson.h"
#include "platform/UserPrompt.h"
#include "units/Dimension.h"
#include "view/ColorSwatch.h"
#include "view/MaterialsTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

using namespace MaterialsTexts;

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A cell that was never given an item reads the same as an empty one.
std::string Trimmed(const QTableWidgetItem* item) {
    return item != nullptr ? item->text().trimmed().toStdString() : std::string();
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The colour a row's swatch shows; Qt::UserRole holds the colour it was read with, the next role
// whether it had a material.
constexpr int SwatchRole = Qt::UserRole + 2;

// A new sheet's size when the library has none for a colour: the common 12 in square.
constexpr double CommonSheet = 12.0;

// The column a key of the library's file form is shown in; -1 for one without a column.
int ColumnOfKey(const std::string& key) {
    // "height" and "length" share a column, since the table shows a sheet's height and a strip's
    // length in the same place.
    static const std::pair<const char*, int> columns[] = {
        {"color", CMaterialsDlg::ColorColumn},   {"name", CMaterialsDlg::NameColumn},
        {"kind", CMaterialsDlg::KindColumn},     {"width", CMaterialsDlg::WidthColumn},
        {"height", CMaterialsDlg::LengthColumn}, {"length", CMaterialsDlg::LengthColumn},
        {"price", CMaterialsDlg::PriceColumn}};
    for (const auto& [name, column] : columns)
        if (key == name)
            return column;
    return -1;
}

} // namespace

// A table whose open cell editor can be taken before the table is read: Save pressed from the
// keyboard while a cell is still being typed into must save what the cell shows.
class CMaterialsTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Needs a subclass because state() and commitData() are protected in the item view. When no
    // cell is being edited it does nothing.
    void CommitOpenEditor() {
        if (state() != QAbstractItemView::EditingState)
            return;
        // The focus may be on a child inside the editor, so this climbs to the widget that sits
        // directly on the viewport, which is the editor itself. If the focus is outside the table,
        // the climb ends at null and nothing is committed.
        QWidget* editor = QApplication::focusWidget();
        while (editor != nullptr && editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        if (editor != nullptr)
            commitData(editor);
    }
};

// Defined here because turning Grid into a QTableWidget pointer needs the full definition of
// CMaterialsTable, which is in this file.
QTableWidget* CMaterialsDlg::Table() const {
    return Grid;
}

// Current starts as the default materials and gives way only to a file that reads. A file that
// does not exist yet is no problem; an empty path or a failed read is kept in Problem, and
// accept() looks at Problem before it writes over a file.
CMaterialsDlg::CMaterialsDlg(const std::vector<COLORREF>& documentColors, const std::string& path,
                             int lengthFormat, QWidget* parent)
    : QDialog(parent), Path(path), LengthFormat(lengthFormat) {
    setWindowTitle(QString::fromUtf8(Title));
    Current = DefaultMaterials();
    if (Path.empty()) {
        Problem = NoPlace;
    } else if (QFileInfo::exists(Text(Path))) {
        // Read into a library of its own, so that a failed read cannot leave Current half filled.
        CMaterialLibrary read;
        std::string error;
        if (LoadMaterialsFile(Path, read, error))
            Current = read;
        else
            Problem = error;
    }

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QString::fromUtf8(Intro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* tableLabel = new QLabel(QString::fromUtf8(TableLabel), this);
    layout->addWidget(tableLabel);
    Grid = new CMaterialsTable(0, 6, this);
    Grid->setHorizontalHeaderLabels(
        {QString::fromUtf8(MaterialsTexts::Color), QString::fromUtf8(Name), QString::fromUtf8(Kind),
         QString::fromUtf8(Width), QString::fromUtf8(HeightOrLength), QString::fromUtf8(Price)});
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Grid->verticalHeader()->setVisible(false);
    // The names take what room there is; the numbers keep to their width.
    Grid->horizontalHeader()->setStretchLastSection(false);
    tableLabel->setBuddy(Grid);
    layout->addWidget(Grid, 1);

    // The document's colours first, with or without a material; then the rest of the library.
    std::vector<COLORREF> shown;
    for (COLORREF c : documentColors) {
        // Only the low 24 bits count as the colour, so 0x01336699 and 0x00336699 give one row.
        c &= 0xffffff;
        if (std::find(shown.begin(), shown.end(), c) != shown.end())
            continue;
        shown.push_back(c);
        if (const CMaterial* m = Current.Find(c)) {
            AddRow(*m, true, true);
        } else {
            // This row is only an offer: it is added without a name, and ReadTable leaves out rows
            // without one, so it enters the library once the user names it.
            CMaterial blank;
            blank.Color = c;
            blank.Width = CommonSheet;
            blank.Height = CommonSheet;
            AddRow(blank, false, true);
        }
    }
    for (const CMaterial& m : Current.Materials)
        if (std::find(shown.begin(), shown.end(), m.Color & 0xffffff) == shown.end())
            AddRow(m, true, false);
    Grid->resizeColumnsToContents();
    // Set after the columns are fitted to their contents, so that the name column then takes the
    // remaining width.
    Grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // Room for a size such as "100 15/16" or a price such as "1250.00" typed later.
    for (int column : {WidthColumn, LengthColumn, PriceColumn})
        Grid->setColumnWidth(column, std::max(Grid->columnWidth(column), 90));

    auto* buttons = new QDialogButtonBox(this);
    AddPush = buttons->addButton(QString::fromUtf8(Add), QDialogButtonBox::ActionRole);
    RemovePush = buttons->addButton(QString::fromUtf8(Remove), QDialogButtonBox::ActionRole);
    SavePush = buttons->addButton(QString::fromUtf8(Save), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QString::fromUtf8(MaterialsTexts::Cancel), QDialogButtonBox::RejectRole);
    SavePush->setDefault(true);
    layout->addWidget(buttons);
    // The swatch follows a colour typed into its cell as soon as the text is one. The colour it
    // shows is kept beside it, so that setting the swatch (itself a change) ends here.
    connect(Grid, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        // Text that is not yet a colour, such as one half typed, leaves the last swatch in place.
        COLORREF color = 0;
        if (item->column() != ColorColumn ||
            !ColorFromHex(Lower(item->text().trimmed().toStdString()), color))
            return;
        // AddRow does not set this role, so it is invalid until the first change that reads as a
        // colour. From then on, an equal value means that the swatch is already right.
        const QVariant shown = item->data(SwatchRole);
        if (shown.isValid() && shown.toULongLong() == color)
            return;
        item->setData(SwatchRole, static_cast<qulonglong>(color));
        item->setIcon(ColorSwatch(color));
    });
    connect(SavePush, &QPushButton::clicked, this, &CMaterialsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(AddPush, &QPushButton::clicked, this, [this] {
        // The fresh row counts as named, so ReadTable will take it. It always starts with the same
        // grey, and two named rows may not share a colour, so its colour cell is opened for
        // editing at once.
        CMaterial fresh;
        fresh.Color = Rgb(128, 128, 128);
        fresh.Name = NewMaterial;
        fresh.Width = CommonSheet;
        fresh.Height = CommonSheet;
        AddRow(fresh, true, false);
        const int row = Grid->rowCount() - 1;
        Grid->setCurrentCell(row, ColorColumn);
        Grid->setFocus();
        Grid->editItem(Grid->item(row, ColorColumn));
    });
    connect(RemovePush, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current. Removing a row changes the table alone; the
        // file and Current stay as they are until a save succeeds.
        const int row = Grid->currentRow();
        if (row >= 0)
            Grid->removeRow(row);
    });
    resize(760, 420);
    Grid->setFocus();
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, NameColumn);
}

// named tells whether the colour has a material; without one the name cell is left empty. used
// only adds the tooltip for a colour of the document.
void CMaterialsDlg::AddRow(const CMaterial& material, bool named, bool used) {
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    auto* color =
        new QTableWidgetItem(ColorSwatch(material.Color), Text(ColorToHex(material.Color)));
    // The colour the row was read with: what the table has no column for (thickness, grain,
    // offcuts) is taken from that material again when it is saved.
    color->setData(Qt::UserRole, static_cast<qulonglong>(material.Color & 0xffffff));
    // Set before setItem, while the item belongs to no table yet, so these values are in place
    // when the row first shows it.
    color->setData(Qt::UserRole + 1, named);
    if (used)
        color->setToolTip(QString::fromUtf8(UsedHere));
    Grid->setItem(row, ColorColumn, color);
    Grid->setItem(row, NameColumn, new QTableWidgetItem(Text(named ? material.Name : "")));
    // The kind decides what the shared column shows: Length for a strip, Height for a sheet.
    // ReadTable makes the same choice on the way back.
    const bool strip = material.Kind == MaterialKind::Strip;
    Grid->setItem(row, KindColumn, new QTableWidgetItem(QString::fromUtf8(strip ? Strip : Sheet)));
    auto length = [this](double inches) {
        auto* item = new QTableWidgetItem(Text(FormatDimension(inches, LengthFormat)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    Grid->setItem(row, WidthColumn, length(material.Width));
    Grid->setItem(row, LengthColumn, length(strip ? material.Length : material.Height));
    auto* price = new QTableWidgetItem(Text(FixedNumber(material.Price, 2)));
    price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(row, PriceColumn, price);
}

// Works in two passes: each named row is checked cell by cell, then the whole library goes through
// the file form and back. The first refusal ends it with false, the reason in message and the cell
// at fault made current. By then library may be partly filled, so it is of use only when the
// result is true.
bool CMaterialsDlg::ReadTable(CMaterialLibrary& library, std::string& message) {
    library = CMaterialLibrary();
    // The table has no place for the foil, so it is carried over from Current; otherwise saving
    // would drop it.
    library.HasFoil = Current.HasFoil;
    library.Foil = Current.Foil;
    // The table row of each material taken, in step with library.Materials. The two numberings
    // part when a row is left out: with rows 0 and 2 named and row 1 not, it holds 0, 2.
    std::vector<int> rowOf;
    auto refuse = [&](int row, int column, const std::string& why) {
        message = why;
        Grid->setCurrentCell(row, column);
        return false;
    };
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const std::string row = Row + std::to_string(r + 1);
        const std::string name = Trimmed(Grid->item(r, NameColumn));
        // Only the name decides whether a row counts, whatever its other cells hold. Clearing the
        // name of a listed material therefore removes it from the library on saving.
        if (name.empty())
            continue;
        CMaterial m;
        const std::string colorText = Lower(Trimmed(Grid->item(r, ColorColumn)));
        if (!ColorFromHex(colorText, m.Color))
            return refuse(r, ColorColumn, row + NotAColor + colorText + TextEnd);
        if (const QTableWidgetItem* item = Grid->item(r, ColorColumn)) {
            // Looked up by the colour the row was read with, not the one typed now, so a
            // recoloured material keeps its thickness, grain and offcuts.
            const auto was = static_cast<COLORREF>(item->data(Qt::UserRole).toULongLong());
            if (const CMaterial* old = Current.Find(was)) {
                m.Thickness = old->Thickness;
                m.Grain = old->Grain;
                m.Offcuts = old->Offcuts;
            }
        }
        // Colours identify the materials, so a second row of the same colour is refused. The
        // message names both rows, counted from 1, through rowOf.
        for (size_t k = 0; k < library.Materials.size(); ++k)
            if ((library.Materials[k].Color & 0xffffff) == (m.Color & 0xffffff))
                return refuse(r, ColorColumn,
                              row + ColorTaken + ColorToHex(m.Color) + ColorTakenBy +
                                  std::to_string(rowOf[k] + 1) + " (" + library.Materials[k].Name +
                                  ")" + Stop);
        m.Name = name;
        // Compared in lower case, while the message quotes the cell as it was typed.
        const std::string kind = Lower(Trimmed(Grid->item(r, KindColumn)));
        if (kind != Sheet && kind != Strip)
            return refuse(r, KindColumn,
                          row + NotAKind + Trimmed(Grid->item(r, KindColumn)) + TextEnd);
        m.Kind = kind == Strip ? MaterialKind::Strip : MaterialKind::Sheet;
        double width = 0.0, length = 0.0, price = 0.0;
        // An empty answer means that the text was read and width holds its value; the range is
        // checked further down, after all three texts have been read.
        std::string why = CheckLengthText(row + " " + Width, Trimmed(Grid->item(r, WidthColumn)),
                                          LengthFormat, width);
        if (!why.empty())
            return refuse(r, WidthColumn, why);
        why = CheckLengthText(row + " " + HeightOrLength, Trimmed(Grid->item(r, LengthColumn)),
                              LengthFormat, length);
        if (!why.empty())
            return refuse(r, LengthColumn, why);
        why = CheckNumberText(row + " " + Price, Trimmed(Grid->item(r, PriceColumn)), price);
        if (!why.empty())
            return refuse(r, PriceColumn, why);
        const char* unit = (LengthFormat & DF_CM) != 0 ? Centimetres : Inches;
        // A strip has a longest length of its own; the width keeps to MaxSize for both kinds.
        const double longest =
            m.Kind == MaterialKind::Strip ? MaterialLimits::MaxLength : MaterialLimits::MaxSize;
        // Written as a negated comparison so that a NaN is refused too, which width <= 0.0 would
        // let through. Zero is refused for both measures.
        if (!(width > 0.0) || width > MaterialLimits::MaxSize)
            return refuse(r, WidthColumn,
                          row + " " + Width + SizeFrom +
                              FormatDimension(MaterialLimits::MaxSize, LengthFormat) + unit + Stop);
        if (!(length > 0.0) || length > longest)
            return refuse(r, LengthColumn,
                          row + " " + HeightOrLength + SizeFrom +
                              FormatDimension(longest, LengthFormat) + unit + Stop);
        // Unlike the measures, a price of 0 is allowed.
        if (!(price >= 0.0) || price > MaterialLimits::MaxPrice)
            return refuse(r, PriceColumn,
                          row + " " + Price + PriceFrom + FixedNumber(MaterialLimits::MaxPrice, 2) +
                              Stop);
        // The measure that does not belong to the kind keeps the value a new CMaterial has; only
        // one of Length and Height is set from the table.
        m.Width = width;
        (m.Kind == MaterialKind::Strip ? m.Length : m.Height) = length;
        // Offcuts may just have been copied from the material the row was read with; they are not
        // kept for a strip, as when a sheet's kind was changed to strip.
        if (m.Kind == MaterialKind::Strip)
            m.Offcuts.clear();
        m.Price = price;
        library.Materials.push_back(m);
        // Must follow each push_back above, or the messages would point at the wrong row.
        rowOf.push_back(r);
    }
    // The library's own reader is the last word on what the file may hold: what it would refuse
    // is refused here, at its row and, where the table shows that value, at its cell.
    CMaterialLibrary check;
    std::string error;
    if (!ReadMaterialsJson(WriteMaterialsJson(library), check, error)) {
        // Where the message names no material that can be found in the table, the first row's name
        // cell is shown.
        int row = 0;
        int column = NameColumn;
        const size_t open = error.find("materials[");
        if (open != std::string::npos) {
            // "materials[" is 10 characters long, so the number starts at open + 10. For
            // "materials[2].width: ..." the index is 2 and rowOf[2] gives the row.
            const size_t index = static_cast<size_t>(std::atoi(error.c_str() + open + 10));
            if (index < rowOf.size())
                row = rowOf[index];
            // The key lies between "]." and the next dot, colon or bracket. "materials[2].width:
            // ..." gives "width" and its column; "materials[0].offcuts[1]..." gives "offcuts",
            // which has no column, so the name cell stays the target.
            const size_t dot = error.find("].", open);
            const size_t end = error.find_first_of(".:[", dot + 2);
            if (dot != std::string::npos && end != std::string::npos) {
                const int keyColumn = ColumnOfKey(error.substr(dot + 2, end - dot - 2));
                if (keyColumn >= 0)
                    column = keyColumn;
            }
        }
        return refuse(row, column, Row + std::to_string(row + 1) + ": " + error);
    }
    return true;
}

// The message goes to the prompt when one is set, otherwise to a message box that waits for the
// user.
void CMaterialsDlg::Tell(const std::string& message) {
    if (Prompt != nullptr)
        Prompt->MessageBox(message);
    else
        QMessageBox::warning(this, QString::fromUtf8(Title), Text(message));
}

// Saves in a fixed order: take the open editor, read the table, keep an unread file, write, then
// close. Every failure on the way is told and returns before QDialog::accept, so the dialog stays
// open with the table as typed.
void CMaterialsDlg::accept() {
    if (Path.empty()) {
        Tell(NoPlace);
        return;
    }
    // ReadTable sees the items and not an editor, so without this step the text still being typed
    // would be missed.
    Grid->CommitOpenEditor();
    CMaterialLibrary library;
    std::string message;
    if (!ReadTable(library, message)) {
        Tell(message);
        // ReadTable has already made the refused cell current; the focus lets the user go on from
        // there.
        Grid->setFocus();
        return;
    }
    // A file that did not read is kept beside the new one, not replaced unseen.
    if (!Problem.empty() && QFileInfo::exists(Text(Path))) {
        const QString kept = Text(Path + BrokenSuffix);
        if (!QFileInfo::exists(kept))
            QFile::copy(Text(Path), kept);
    }
    std::string error;
    // On failure Current and Problem stay untouched, so pressing Save again goes through the same
    // steps.
    if (!SaveMaterialsFile(Path, library, error)) {
        Tell(CannotSave + error);
        return;
    }
    // Taken over only once the file is written, so Current matches what was saved. Problem is
    // cleared because the file it spoke of has been replaced.
    Current = library;
    Problem.clear();
    QDialog::accept();
}
