/*
 * Builds the pay table as a grid of coloured cells: a header row, one row of editors per element
 * and, on a payslip, three summary rows. Each row is kept as a list of cell widgets, and placeRows
 * rebuilds the grid layout from m_header, m_rows and m_summary whenever the rows change. Editors
 * report typed text through elementEdited with the row index fixed when the row was made. The
 * screen writes that text back with applyEdit and pushes amounts in with showAmounts or
 * showTemplateAmounts. Because indices are fixed per row, setElements must run again after any add
 * or remove.
 */
#include "screens/pay_table.h"

#include "components/outlined_field.h"
#include "components/theme.h"
#include "payroll/money.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Backgrounds of the header and of the Total, Salaire and IRG rows, plus the colour of the CNAS
// refresh icon.
const QColor headerGrey(0xE0, 0xE0, 0xE0);
const QColor totalBlue(0xB3, 0xE5, 0xFC);
const QColor salaryGreen(0xC8, 0xE6, 0xC9);
const QColor taxOrange(0xFF, 0xE0, 0xB2);
const QColor refreshBlue(0x19, 0x76, 0xD2);
// Stretch weights of the six columns from Élément to the delete column; they sum to 12, so the
// name column gets 3/12 of the width and the delete column 1/12.
const QList<int> columnWeights {3, 2, 2, 2, 2, 1};

// One cell of the grid: its background, and its content with a little room around it.
QWidget *cell(QWidget *content, const QColor &background = Qt::white)
{
    // A null content gives an empty coloured cell, which fills the last column of rows without a
    // delete button and of the summary rows.
    auto *box = new QWidget;
    theme::fillBackground(box, background);
    // The columns share the width by their weights alone, whatever their content asks for.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    if (content)
        layout->addWidget(content);
    return box;
}

// Centred, wrapping label; only the header row asks for bold.
QLabel *textLabel(const QString &text, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A null string gives an empty cell with no label, while an empty but non-null string still gets a
// label.
QList<QWidget *> textRow(const QStringList &texts, const QColor &background, bool bold = false)
{
    QList<QWidget *> cells;
    for (const QString &text : texts)
        cells.append(cell(text.isNull() ? nullptr : textLabel(text, bold), background));
    return cells;
}

// The cell holds the whole OutlinedField, while the row keeps only its lineEdit() for signals,
// read-only state and accessible names.
OutlinedField *outlinedEditor(const QString &text)
{
    auto *field = new OutlinedField({});
    field->setText(text);
    return field;
}

// The tooltip is also the accessible name, so the delete button, made with an empty tooltip, gets
// both later from nameRow.
QToolButton *iconButton(char16_t icon, const QColor &color, const QString &tooltip)
{
    auto *button = new QToolButton;
    button->setIcon(theme::makeIcon(icon, color));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

} // namespace

// A RunTemplate table never makes summary rows, so m_summary stays empty and the four summary
// labels stay null; showAmounts writes into them and so needs a Payslip table.
PayTable::PayTable(Use use, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("payTable"));
    // The one-pixel gaps between the cells show this black: the table's thin grid.
    theme::fillBackground(this, Qt::black);

    m_header = textRow({QStringLiteral("Élément"), QStringLiteral("Base"), QStringLiteral("Taux"),
                        QStringLiteral("Gains"), QStringLiteral("Retenues"), QStringLiteral("❌")},
                       headerGrey, true);
    if (use == Use::Payslip)
        makeSummaryRows();
    // Lays out the header, and any summary rows, before there are elements; setElements lays the
    // grid out again.
    placeRows();
}

void PayTable::makeSummaryRows()
{
    // The amount labels are kept as members so that showAmounts can write into them without
    // searching the grid.
    m_totalGains = textLabel(QString());
    m_totalDeductions = textLabel(QString());
    m_net = textLabel(QString());
    m_irg = textLabel(QString());
    m_totalGains->setObjectName(QStringLiteral("totalGains"));
    m_totalDeductions->setObjectName(QStringLiteral("totalDeductions"));
    m_net->setObjectName(QStringLiteral("salaryAmount"));
    m_irg->setObjectName(QStringLiteral("irgAmount"));
    const QString dash = QStringLiteral("-");
    // Each summary row has six cells to match the six columns; only the gains or deductions
    // columns hold live labels, the others show a dash, and the last is empty.
    m_summary = {
        {cell(textLabel(QStringLiteral("Total")), totalBlue), cell(textLabel(dash), totalBlue),
         cell(textLabel(dash), totalBlue), cell(m_totalGains, totalBlue), cell(m_totalDeductions, totalBlue),
         cell(nullptr, totalBlue)},
        {cell(textLabel(QStringLiteral("Salaire")), salaryGreen), cell(textLabel(dash), salaryGreen),
         cell(textLabel(dash), salaryGreen), cell(textLabel(dash), salaryGreen), cell(m_net, salaryGreen),
         cell(nullptr, salaryGreen)},
        {cell(textLabel(QStringLiteral("IRG")), taxOrange), cell(textLabel(dash), taxOrange),
         cell(textLabel(dash), taxOrange), cell(textLabel(dash), taxOrange), cell(m_irg, taxOrange),
         cell(nullptr, taxOrange)},
    };
}

void PayTable::setElements(const QList<ElementSalaire> &elements)
{
    // The old rows go once control is back in the event loop: this runs inside the click of a row's
    // own delete button, which still reads itself after its clicked() signal returns.
    for (const ElementRow &row : std::as_const(m_rows)) {
        for (QWidget *cell : row.cells) {
            // Hiding at once keeps the old cells from showing at their old places until their
            // deferred deletion.
            cell->hide();
            cell->deleteLater();
        }
    }
    m_rows.clear();
    // Rows are rebuilt from index 0, so each row's lambdas capture its current position in
    // elements.
    for (int i = 0; i < elements.size(); ++i)
        m_rows.append(makeRow(i, elements[i]));
    placeRows();
}

PayTable::ElementRow PayTable::makeRow(int index, const ElementSalaire &element)
{
    ElementRow row;
    row.name = new QLineEdit(element.name);
    row.name->setFrame(false);
    // m_rows[index] is looked up only when the signal fires, which is after setElements has
    // appended this row.
    connect(row.name, &QLineEdit::textEdited, this, [this, index](const QString &text) {
        nameRow(m_rows[index], index, text);
        emit elementEdited(index, Field::Name, text);
    });

    // A per-worker element shows perWorkerText instead of its stored base; a per-worker base and
    // the CNAS base are read-only and never emit Base edits, and only the CNAS element gets the
    // refresh button.
    OutlinedField *base = outlinedEditor(element.perWorker ? perWorkerText : element.base);
    row.base = base->lineEdit();
    // Asks input methods for a number keyboard; it does not restrict what may be typed.
    row.base->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (element.perWorker && !element.isCnas) {
        row.base->setReadOnly(true);
    } else if (element.isCnas) {
        row.base->setReadOnly(true);
        row.refresh = iconButton(theme::icon::refresh, refreshBlue, QStringLiteral("حساب CNAS"));
        row.refresh->setObjectName(QStringLiteral("cnasRefresh"));
        base->addTrailing(row.refresh);
        connect(row.refresh, &QToolButton::clicked, this, [this, index] { emit cnasRefreshRequested(index); });
    } else {
        connect(row.base, &QLineEdit::textEdited, this,
                [this, index](const QString &text) { emit elementEdited(index, Field::Base, text); });
    }

    QWidget *taux = nullptr;
    // The base salary has no rate: its Taux cell is a dash label and row.taux stays null, which
    // nameRow and focusChain check for.
    if (element.isSalaireBase) {
        taux = textLabel(QStringLiteral("-"));
    } else {
        OutlinedField *field = outlinedEditor(element.taux);
        row.taux = field->lineEdit();
        connect(row.taux, &QLineEdit::textEdited, this,
                [this, index](const QString &text) { emit elementEdited(index, Field::Taux, text); });
        taux = field;
    }

    // Neither the base salary nor the CNAS element can be removed; for them row.remove stays null
    // and its cell is empty.
    if (!element.isSalaireBase && !element.isCnas) {
        row.remove = iconButton(theme::icon::deleteBin, theme::errorColor, QString());
        connect(row.remove, &QToolButton::clicked, this, [this, index] { emit removeRequested(index); });
    }
    row.gain = textLabel(QString());
    row.deduction = textLabel(QString());
    // Cell order follows the header's columns; placeRows puts cells[c] in grid column c.
    row.cells = {cell(row.name), cell(base), cell(taux), cell(row.gain), cell(row.deduction), cell(row.remove)};
    nameRow(row, index, element.name);
    return row;
}

// The accessible names of a row's controls follow the element's name as it is typed.
void PayTable::nameRow(ElementRow &row, int index, const QString &name)
{
    // For example, index 0 named "Prime" gives the name editor "Élément 1" and its base editor
    // "Base: Prime".
    row.name->setAccessibleName(QStringLiteral("Élément %1").arg(index + 1));
    row.base->setAccessibleName(QStringLiteral("Base: ") + name);
    if (row.taux)
        row.taux->setAccessibleName(QStringLiteral("Taux: ") + name);
    if (row.remove) {
        row.remove->setAccessibleName(QStringLiteral("حذف ") + name);
        // The tooltip follows the accessible name, since iconButton made this button with an empty
        // one.
        row.remove->setToolTip(row.remove->accessibleName());
    }
}

// A widget holds only one layout, so the old grid is deleted first; deleting a layout leaves its
// widgets alive as children of this widget, and they are re-added to the new grid.
void PayTable::placeRows()
{
    delete m_grid;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setSpacing(1);
    for (int column = 0; column < columnWeights.size(); ++column)
        m_grid->setColumnStretch(column, columnWeights[column]);
    // The header is grid row 0, element i is row i + 1, then the summary rows follow; an empty
    // m_summary adds none.
    QList<QList<QWidget *>> rows {m_header};
    for (const ElementRow &row : std::as_const(m_rows))
        rows.append(row.cells);
    rows.append(m_summary);
    for (int r = 0; r < rows.size(); ++r) {
        for (int column = 0; column < rows[r].size(); ++column)
            m_grid->addWidget(rows[r][column], r, column);
    }
}

void PayTable::showAmounts(const QList<ElementSalaire> &elements, const PayTotals &totals, double irgAmount)
{
    // Stops at the shorter of the shown rows and the given elements, so neither list is indexed
    // past its end.
    for (int i = 0; i < m_rows.size() && i < elements.size(); ++i)
        showRowAmounts(m_rows[i], gainAndDeduction(elements[i]));
    m_totalGains->setText(formatAmount(totals.totalGains));
    m_totalDeductions->setText(formatAmount(totals.totalDeductions));
    m_net->setText(formatAmountDA(totals.netBeforeIrg));
    m_irg->setText(formatAmountDA(irgAmount));
}

// Touches no summary label, so it is the method for a RunTemplate table.
void PayTable::showTemplateAmounts(const QList<ElementSalaire> &elements)
{
    for (int i = 0; i < m_rows.size() && i < elements.size(); ++i) {
        if (elements[i].isSalaireBase || elements[i].isCnas) {
            m_rows[i].gain->setText(QStringLiteral("-"));
            m_rows[i].deduction->setText(QStringLiteral("-"));
        } else {
            // Ordinary elements get the same gain and deduction as on a payslip.
            showRowAmounts(m_rows[i], gainAndDeduction(elements[i]));
        }
    }
}

void PayTable::showRowAmounts(const ElementRow &row, const GainDeduction &amounts)
{
    row.gain->setText(formatAmount(amounts.gain));
    row.deduction->setText(formatAmount(amounts.deduction));
}

void PayTable::showBase(int row, const QString &text)
{
    // row must index an existing row; QLineEdit::setText does not emit textEdited, so no
    // elementEdited follows.
    m_rows[row].base->setText(text);
}

QList<QWidget *> PayTable::focusChain() const
{
    QList<QWidget *> chain;
    for (const ElementRow &row : m_rows) {
        // Within a row the order is name, base, CNAS refresh, rate and delete; null members are
        // skipped.
        for (QWidget *widget :
             {static_cast<QWidget *>(row.name), static_cast<QWidget *>(row.base), static_cast<QWidget *>(row.refresh),
              static_cast<QWidget *>(row.taux), static_cast<QWidget *>(row.remove)}) {
            if (widget)
                chain.append(widget);
        }
    }
    return chain;
}

void applyEdit(ElementSalaire &element, PayTable::Field field, const QString &text)
{
    // Changes only the named member and leaves the rest of the element as it was.
    switch (field) {
    case PayTable::Field::Name:
        element.name = text;
        break;
    case PayTable::Field::Base:
        element.base = text;
        break;
    case PayTable::Field::Taux:
        element.taux = text;
        break;
    }
}
