/*
 * Shows archived payslips as cards that can be filtered by worker, month and year. Loads go
 * through whenReady: the employee list fills the worker filter, and the archive rows go to
 * ArchiveModel. ArchiveModel keeps the raw rows and builds an ArchiveCard each time a view asks
 * for one. ArchiveCardDelegate paints every card at one height worked out from the fonts. Any
 * filter choice reads all three filters and reloads. Lists that are replaced or left behind are
 * freed on a pool thread.
 */
#include "screens/archive_page.h"

#include "components/card_button.h"
#include "components/flow_layout.h"
#include "components/row_combo_box.h"
#include "components/text_line.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/salary_archive.h"
#include "payroll/money.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

const QColor pageBackground {0xFA, 0xFA, 0xFA};
const QColor dividerGrey {0xE0, 0xE0, 0xE0};
// Must match the number of details archiveCardOf builds, because sizeHint uses this constant
// rather than the card's own count.
constexpr int detailLineCount = 5;
constexpr int cardRadius = 16;
constexpr int cardElevation = 2;
// sizeHint adds it twice, once on each side.
constexpr int cardMargin = 8; // above, below and at both sides of a card
constexpr int cardPadding = 16;
constexpr int headerGap = 12;
constexpr int detailPadding = 3; // above and below each detail line
constexpr int yearCount = 5;

QFont nameFont()
{
    return theme::cairo(16, true);
}

QFont companyFont()
{
    QFont font = theme::cairo(14);
    font.setWeight(QFont::Medium);
    return font;
}

QFont labelFont()
{
    QFont font = theme::cairo(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont valueFont()
{
    return theme::cairo(14);
}

// The header holds the name and the company on one line, so it takes the taller of the two fonts.
int headerHeight()
{
    return qMax(QFontMetrics(nameFont()).height(), QFontMetrics(companyFont()).height());
}

int detailLineHeight()
{
    // The taller of the label and value fonts, plus padding above and below.
    return qMax(QFontMetrics(labelFont()).height(), QFontMetrics(valueFont()).height()) + 2 * detailPadding;
}

QString textOr(const QVariant &value, const QString &missing)
{
    // Only a null value takes the placeholder; an empty text is shown as empty.
    return value.isNull() ? missing : value.toString();
}

QString amountText(const QVariant &stored)
{
    // A null amount is shown as a dash.
    return stored.isNull() ? QStringLiteral("-") : formatStoredAmountDA(stored.toDouble());
}

// The issue time as local date and time; a text that is not one of the stored forms is shown as it is.
QString issueTimeText(const QVariant &stored)
{
    if (stored.isNull())
        return QStringLiteral("-");
    const QString text = stored.toString();
    const std::optional<QDateTime> time = readArchiveTime(text);
    return time ? time->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : text;
}

// A large list is freed on a pool thread: freeing 200,000 rows would hold up the interface.
void releaseInBackground(QList<RowMap> rows)
{
    // An empty list needs no thread.
    if (rows.isEmpty())
        return;
    // The lambda takes the list by move, and emptying it there drops its data on the pool thread,
    // unless another copy of the implicitly shared list still holds it.
    QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows = {}; });
}

QList<RowMap> choiceRows(const QList<int> &values, const QString &prefix)
{
    QList<RowMap> rows;
    for (int value : values)
        rows.append({{QStringLiteral("id"), value}, {QStringLiteral("name"), prefix + QString::number(value)}});
    return rows;
}

QList<int> monthNumbers()
{
    QList<int> months;
    for (int month = 1; month <= 12; ++month)
        months.append(month);
    return months;
}

// The current year and the four before it, newest first.
QList<int> recentYears()
{
    const int current = QDate::currentDate().year();
    QList<int> years;
    for (int i = 0; i < yearCount; ++i)
        years.append(current - i);
    return years;
}

std::optional<int> asInt(std::optional<qint64> value)
{
    // The month and year ids come from ints through choiceRows, so narrowing them back keeps their
    // value.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

RowComboBox *makeFilter(const QString &hint, const QString &objectName)
{
    auto *combo = new RowComboBox(hint);
    combo->setObjectName(objectName);
    combo->setMinimumWidth(180);
    combo->setMinimumHeight(40);
    combo->setFont(theme::cairo(14));
    return combo;
}

} // namespace

QString ArchiveCard::spokenText() const
{
    // Read out for AccessibleTextRole: the name, the company, then each detail as label and value,
    // joined by commas.
    QStringList parts {name, company};
    for (const auto &[label, value] : details)
        parts.append(label + QStringLiteral(": ") + value);
    return parts.join(QStringLiteral("، "));
}

ArchiveCard archiveCardOf(const RowMap &row)
{
    // Five details in a fixed order; missing names and amounts fall back to placeholders rather
    // than empty cards.
    return {
        textOr(row.value(QStringLiteral("employee_name")), QStringLiteral("غير معروف")),
        textOr(row.value(QStringLiteral("entreprise_name")), QStringLiteral("-")),
        {
            {QStringLiteral("الراتب"), amountText(row.value(QStringLiteral("salary")))},
            {QStringLiteral("الخصم (IRG)"), amountText(row.value(QStringLiteral("irg")))},
            {QStringLiteral("الصافي"), amountText(row.value(QStringLiteral("net_salary")))},
            {QStringLiteral("الشهر"), textOr(row.value(QStringLiteral("month")), QStringLiteral("-"))},
            {QStringLiteral("التاريخ"), issueTimeText(row.value(QStringLiteral("created_at")))},
        },
    };
}

ArchiveModel::ArchiveModel(QObject *parent) : QAbstractListModel(parent) { }

ArchiveModel::~ArchiveModel()
{
    // The rows may be large, so they are freed away from the interface thread here as well.
    releaseInBackground(std::move(m_rows));
}

void ArchiveModel::setRows(const QList<RowMap> &rows)
{
    beginResetModel();
    // The swap happens inside the reset, so the view sees only the new rows once endResetModel
    // runs. The old list is freed after that, on a pool thread.
    QList<RowMap> previous = std::exchange(m_rows, rows);
    endResetModel();
    releaseInBackground(std::move(previous));
}

int ArchiveModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ArchiveModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes that are stale or out of range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Each role builds a fresh card from the row; nothing is cached, so memory holds only the
        // raw rows.
        return archiveCardOf(m_rows.at(index.row())).name;
    case Qt::AccessibleTextRole:
        return archiveCardOf(m_rows.at(index.row())).spokenText();
    case CardRole:
        return QVariant::fromValue(archiveCardOf(m_rows.at(index.row())));
    default:
        return {};
    }
}

QSize ArchiveCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every card has the same height, whatever its row, which matches the uniform item sizes set
    // on the list. Besides the font heights, it adds 12 for the gap, 32 for the padding and 16 for
    // the margins.
    const int content = headerHeight() + headerGap + detailLineCount * detailLineHeight();
    return {option.rect.width(), content + 2 * cardPadding + 2 * cardMargin};
}

void ArchiveCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto card = index.data(ArchiveModel::CardRole).value<ArchiveCard>();
    const QRectF face = QRectF(option.rect).adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintCardShadow(*painter, face, cardElevation, cardRadius);
    painter->setBrush(Qt::white);
    // A blue outline marks the focused card only; other cards have no border.
    painter->setPen(option.state & QStyle::State_HasFocus ? QPen(theme::dashboardBlue, 2) : QPen(Qt::NoPen));
    painter->drawRoundedRect(face, cardRadius, cardRadius);

    const Qt::LayoutDirection direction = option.direction;
    const QRect content = face.toRect().adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    const auto line = [&](int top, int height) { return QRect(content.left(), top, content.width(), height); };
    // Areas are worked out from the start of the line (as left to right), then put in their place.
    const auto draw = [&](const QRect &logicalArea, const QFont &font, const QColor &color, const QString &text,
                          Qt::AlignmentFlag side) {
        painter->setFont(font);
        painter->setPen(color);
        // In a right-to-left layout visualRect mirrors the area within the content, so the start
        // of the line lands on the right.
        const QRect area = QStyle::visualRect(direction, content, logicalArea);
        drawTextLine(*painter, area, QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()), direction,
                     side);
    };

    // The name at the start, the company at the end; the company takes at most half the line.
    const int gap = 16;
    // The company takes its text width plus 2, capped at half of what is left after the gap: with
    // 400 pixels of content, at most 192.
    const int companyWidth
        = qMin(QFontMetrics(companyFont()).horizontalAdvance(card.company) + 2, (content.width() - gap) / 2);
    const QRect header = line(content.top(), headerHeight());
    // The name takes the rest of the line, ending a gap before the company, and is elided when it
    // is longer.
    draw(header.adjusted(0, 0, -companyWidth - gap, 0), nameFont(), theme::textColor, card.name, Qt::AlignLeading);
    draw(header.adjusted(content.width() - companyWidth, 0, 0, 0), companyFont(), theme::teal, card.company,
         Qt::AlignTrailing);

    // A QRect's bottom is its top plus its height less one, hence the added 1.
    int top = header.bottom() + 1 + headerGap;
    for (const auto &[label, value] : card.details) {
        const QRect area = line(top, detailLineHeight()).adjusted(0, detailPadding, 0, -detailPadding);
        draw(area, labelFont(), theme::textColor, label, Qt::AlignLeading);
        // The value starts after the label and a gap, sits at the line's end, and is elided if it
        // still does not fit.
        const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(label) + gap;
        draw(area.adjusted(labelWidth, 0, 0, 0), valueFont(), theme::textColor, value, Qt::AlignTrailing);
        top += detailLineHeight();
    }
    painter->restore();
}

ArchivePage::ArchivePage(QWidget *parent)
    : TitledPage(QStringLiteral("أرشيف الرواتب"), TitlePlacement::Centre, parent),
      m_workers(makeFilter(QStringLiteral("اختر الموظف"), QStringLiteral("workerChoice"))),
      m_months(makeFilter(QStringLiteral("اختر الشهر"), QStringLiteral("monthChoice"))),
      m_years(makeFilter(QStringLiteral("اختر السنة"), QStringLiteral("yearChoice"))),
      m_clearFilters(new QPushButton(QStringLiteral("إلغاء التصفية"))),
      m_empty(new QLabel(QStringLiteral("لا يوجد أرشيف بعد"))), m_list(new QListView), m_model(new ArchiveModel(this))
{
    setObjectName(QStringLiteral("archivePage"));
    theme::fillBackground(this, pageBackground);
    titleBar()->setBackground(theme::teal);
    titleBar()->setForeground(Qt::white);

    // The months are 1 to 12 and the years are the current one and the four before it.
    m_months->setRows(choiceRows(monthNumbers(), QStringLiteral("شهر ")));
    m_years->setRows(choiceRows(recentYears(), QString()));
    // Every choice reloads, the entry already chosen included: payslips may have been issued since.
    for (RowComboBox *filter : {m_workers, m_months, m_years})
        connect(filter, &RowComboBox::chosen, this, &ArchivePage::chooseFilters);

    m_clearFilters->setObjectName(QStringLiteral("clearFiltersButton"));
    m_clearFilters->setAccessibleName(m_clearFilters->text());
    m_clearFilters->setFont(theme::cairo(14));
    m_clearFilters->setMinimumHeight(40);
    m_clearFilters->setCursor(Qt::PointingHandCursor);
    // Stays disabled until a filter is chosen; chooseFilters switches it on and off.
    m_clearFilters->setEnabled(false);
    connect(m_clearFilters, &QPushButton::clicked, this, &ArchivePage::clearFilters);

    auto *filterBar = new QWidget;
    filterBar->setObjectName(QStringLiteral("filterBar"));
    auto *flow = new FlowLayout(filterBar, 8);
    flow->setContentsMargins(8, 8, 8, 8);
    for (QWidget *control : std::initializer_list<QWidget *> {m_workers, m_months, m_years, m_clearFilters})
        flow->addWidget(control);

    auto *divider = new QWidget;
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(1);
    theme::fillBackground(divider, dividerGrey);

    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(theme::cairo(18));
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, theme::grey);
    m_empty->setPalette(grey);
    m_empty->hide(); // both wait for the first load's answer

    m_list->setObjectName(QStringLiteral("archiveList"));
    m_list->setAccessibleName(QStringLiteral("قسائم الرواتب المؤرشفة"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ArchiveCardDelegate(m_list));
    m_list->setUniformItemSizes(true); // the first card's height serves for all: no pass over the rows
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    // The list also waits for the first answer; showArchives shows either the list or the empty
    // text.
    m_list->hide();
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Base, pageBackground);
    m_list->setPalette(listPalette);

    body()->setContentsMargins(0, 0, 0, 0);
    body()->setSpacing(0);
    body()->addWidget(filterBar);
    body()->addWidget(divider);
    body()->addWidget(m_empty, 1);
    body()->addWidget(m_list, 1);

    // Side by side; the archive goes first, as it is what the page shows.
    _loadArchives();
    _loadEmployees();
}

void ArchivePage::_loadEmployees()
{
    whenReady(this, DBHelper().getEmployees(), QStringLiteral("تعذّر تحميل قائمة الموظفين"),
              [this](const QList<RowMap> &rows) {
                  // The employee rows are kept on the page and also handed to the worker filter.
                  m_employees = rows;
                  m_workers->setRows(m_employees);
              });
}

void ArchivePage::_loadArchives()
{
    // Passes the three current filters, each unset one as nullopt; the answer replaces whatever
    // the list showed.
    whenReady(this, DBHelper().getSalaryArchives(m_employeeId, m_month, m_year),
              QStringLiteral("تعذّر تحميل أرشيف الرواتب"), [this](const QList<RowMap> &rows) { showArchives(rows); });
}

void ArchivePage::showArchives(const QList<RowMap> &rows)
{
    m_model->setRows(rows);
    // Exactly one of the empty text and the list is visible.
    m_empty->setVisible(rows.isEmpty());
    m_list->setVisible(!rows.isEmpty());
}

void ArchivePage::chooseFilters()
{
    // All three filters are read again on every choice, so a reload always uses the complete
    // current selection.
    m_employeeId = m_workers->selectedId();
    m_month = asInt(m_months->selectedId());
    m_year = asInt(m_years->selectedId());
    // The clear button is enabled only when at least one filter is set.
    m_clearFilters->setEnabled(m_employeeId || m_month || m_year);
    _loadArchives();
}

void ArchivePage::clearFilters()
{
    for (RowComboBox *filter : {m_workers, m_months, m_years})
        filter->reset();
    chooseFilters();
}
