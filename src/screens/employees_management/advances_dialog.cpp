/*
 * Lists one worker's salary advances in a read-only table and lets the user add an advance or
 * remove one not yet deducted. The constructor builds the table, the date, amount and note form,
 * and the buttons, then loads the rows through DBHelper. Each load result reaches showAdvances
 * through whenReady. showAdvances keeps the rows in m_advances in table order, so a selected table
 * row indexes m_advances directly. _saveAdvance and _removeAdvance first check the input, then
 * call DBHelper, and reload the list once it succeeds.
 */
#include "screens/employees_management/advances_dialog.h"

#include "components/action_button.h"
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

const QString dialogTitle = QStringLiteral("تسبيق على الراتب");
// The number of headings sets the model's column count, and their order must match the order of
// the texts from cellTexts.
const char *const advanceColumns[] = {"التاريخ", "المبلغ", "ملاحظة", "الحالة"};

// An advance counts as deducted as soon as it has an archive_id; a null value means it is still
// waiting to be deducted.
bool isDeducted(const RowMap &advance)
{
    return !advance.value(QStringLiteral("archive_id")).isNull();
}

// Gives the four cell texts in column order. An ISO date is shown as dd/MM/yyyy, and a stored text
// that does not parse is shown unchanged. The state names the month of the deduction, or says the
// advance is still to be deducted.
QStringList cellTexts(const RowMap &advance)
{
    const QString stored = advance.value(QStringLiteral("advance_date")).toString();
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    const QString state = isDeducted(advance)
        ? QStringLiteral("اقتُطع في كشف ") + advance.value(QStringLiteral("deducted_month")).toString()
        : QStringLiteral("للاقتطاع");
    return {date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored,
            formatAmountDA(advance.value(QStringLiteral("amount")).toDouble()),
            advance.value(QStringLiteral("note")).toString(), state};
}

} // namespace

AdvancesDialog::AdvancesDialog(const RowMap &worker, QWidget *parent)
    : QDialog(parent), m_workerId(worker.value(QStringLiteral("id")).toLongLong()),
      m_model(new QStandardItemModel(0, int(std::size(advanceColumns)), this)), m_table(new QTableView),
      m_date(new DateField(QStringLiteral("تاريخ التسبيق"), {})),
      m_amount(new OutlinedField(QStringLiteral("المبلغ (دج)"))), m_note(new OutlinedField(QStringLiteral("ملاحظة"))),
      m_add(actionButton(QStringLiteral("إضافة"), theme::icon::add)),
      m_remove(actionButton(QStringLiteral("حذف"), theme::icon::deleteBin)),
      m_close(new QPushButton(QStringLiteral("إغلاق")))
{
    const QString name = worker.value(QStringLiteral("name")).toString();
    setObjectName(QStringLiteral("advancesDialog"));
    // The dialog is deleted after it closes, so callers must not keep a pointer to it. Window
    // modality blocks only the parent window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(dialogTitle);
    setAccessibleName(dialogTitle);
    setAccessibleDescription(name);
    resize(680, 560);

    auto *heading = new QLabel(dialogTitle);
    heading->setObjectName(QStringLiteral("advancesTitle"));
    heading->setFont(theme::cairo(20, true));
    auto *workerLine = new QLabel(name);
    workerLine->setObjectName(QStringLiteral("advancesWorker"));
    workerLine->setFont(theme::cairo(15));
    workerLine->setWordWrap(true);

    QStringList titles;
    for (const char *column : advanceColumns)
        titles.append(QString::fromUtf8(column));
    m_model->setHorizontalHeaderLabels(titles);
    m_table->setObjectName(QStringLiteral("advancesTable"));
    m_table->setAccessibleName(QStringLiteral("تسبيقات ") + name);
    m_table->setModel(m_model);
    m_table->setFont(theme::cairo(14));
    // Tab leaves the table instead of moving from cell to cell, which lets the tab order set below
    // take effect.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(34);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setFont(theme::cairo(14, true));
    m_table->horizontalHeader()->setAccessibleName(QStringLiteral("عناوين أعمدة التسبيقات"));

    m_date->setObjectName(QStringLiteral("advanceDate"));
    // The picker opens on the typed date clamped into the allowed range, or on today's date when
    // the field does not hold an ISO date.
    m_date->setRange([this] {
        const QDate typed = QDate::fromString(m_date->text(), Qt::ISODate);
        return DateField::PickerRange {typed.isValid() ? std::clamp(typed, firstDate(), lastDate())
                                                       : QDate::currentDate(),
                                       firstDate(), lastDate()};
    });
    m_date->setText(DateField::format(QDate::currentDate()));
    m_amount->setObjectName(QStringLiteral("advanceAmount"));
    m_amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly); // a hint only: nothing is filtered
    m_note->setObjectName(QStringLiteral("advanceNote"));
    for (OutlinedField *field : {static_cast<OutlinedField *>(m_date), m_amount, m_note})
        field->lineEdit()->setFont(theme::cairo(16));
    // Enter in the amount or note field saves, just as the add button does.
    connect(m_amount->lineEdit(), &QLineEdit::returnPressed, this, &AdvancesDialog::_saveAdvance);
    connect(m_note->lineEdit(), &QLineEdit::returnPressed, this, &AdvancesDialog::_saveAdvance);

    m_add->setObjectName(QStringLiteral("addAdvance"));
    // With auto-default off, Enter in a field presses no button, so the returnPressed connections
    // above are the only way Enter saves, and Enter never closes the dialog.
    m_add->setAutoDefault(false);
    m_remove->setObjectName(QStringLiteral("removeAdvance"));
    m_remove->setAutoDefault(false);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAccessibleName(m_close->text());
    m_close->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &AdvancesDialog::_saveAdvance);
    connect(m_remove, &QPushButton::clicked, this, &AdvancesDialog::_removeAdvance);
    // Close accepts the dialog, and because of WA_DeleteOnClose this also deletes it.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QHBoxLayout;
    form->setSpacing(12);
    form->addWidget(m_date, 1, Qt::AlignTop);
    form->addWidget(m_amount, 1, Qt::AlignTop);
    form->addWidget(m_note, 2, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(workerLine);
    layout->addWidget(m_table, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Reading order: the list, the form, then its buttons.
    const QList<QWidget *> order {m_table,
                                  m_date->lineEdit(),
                                  m_date->calendarButton(),
                                  m_amount->lineEdit(),
                                  m_note->lineEdit(),
                                  m_add,
                                  m_remove,
                                  m_close};
    // Chains each widget to the next one: the eight widgets of the list give seven setTabOrder
    // calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    _loadAdvances();
}

QDate AdvancesDialog::firstDate()
{
    // The range is computed from today's date at every call, so it moves forward as days pass
    // while the dialog stays open.
    return QDate::currentDate().addYears(-2);
}

QDate AdvancesDialog::lastDate()
{
    // The range ends on the last day of next month: for a date in January, that is the last day of
    // February, which is the 28th or the 29th.
    const QDate nextMonth = QDate::currentDate().addMonths(1);
    return QDate(nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth());
}

void AdvancesDialog::_loadAdvances()
{
    // The rows are shown only when whenReady passes them to the callback; the text is the failure
    // message it is given.
    whenReady(this, DBHelper().getAdvances(m_workerId), QStringLiteral("تعذّر تحميل التسبيقات"),
              [this](const QList<RowMap> &rows) { showAdvances(rows); });
}

void AdvancesDialog::showAdvances(const QList<RowMap> &rows)
{
    // m_advances is replaced as a whole and the model is emptied first, so table row i always
    // shows m_advances[i]; _removeAdvance depends on this.
    m_advances = rows;
    m_model->setRowCount(0);
    for (const RowMap &advance : rows) {
        const QStringList texts = cellTexts(advance);
        QList<QStandardItem *> cells;
        for (int column = 0; column < texts.size(); ++column) {
            auto *cell = new QStandardItem(texts[column]);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignCenter);
            // Screen readers hear the column title before the value, for example "المبلغ: "
            // followed by the amount.
            cell->setData(QString::fromUtf8(advanceColumns[column]) + QStringLiteral(": ") + texts[column],
                          Qt::AccessibleTextRole);
            cells.append(cell);
        }
        m_model->appendRow(cells);
    }
}

void AdvancesDialog::_saveAdvance()
{
    // The date must be ISO once trimmed. The amount must read as a number above 0, so "0", "-5"
    // and text that is not a number are all refused.
    const QDate date = QDate::fromString(m_date->text().trimmed(), Qt::ISODate);
    const std::optional<double> amount = tryReadBase(m_amount->text());
    QString dateRefusal;
    if (!date.isValid())
        dateRefusal = QStringLiteral("⚠️ اختر تاريخ التسبيق (yyyy-MM-dd)");
    else if (date < firstDate() || date > lastDate())
        dateRefusal = QStringLiteral("⚠️ تاريخ التسبيق من %1 إلى %2")
                          .arg(DateField::format(firstDate()), DateField::format(lastDate()));
    const QString amountRefusal = amount && *amount > 0
        ? QString()
        : QStringLiteral("⚠️ اكتب المبلغ عددًا أكبر من 0، مثل 5000");
    // Both errors are set or cleared on every save, so a corrected field loses its message. When
    // both fields are refused, the message shown is the date's.
    m_date->setError(dateRefusal);
    m_amount->setError(amountRefusal);
    if (!dateRefusal.isEmpty() || !amountRefusal.isEmpty()) {
        TransientMessage::show(this, dateRefusal.isEmpty() ? amountRefusal : dateRefusal);
        return;
    }
    // The amount is stored rounded by round2, the date in the format of DateField::format, and the
    // note trimmed.
    const RowMap row {{QStringLiteral("employee_id"), m_workerId},
                      {QStringLiteral("advance_date"), DateField::format(date)},
                      {QStringLiteral("amount"), round2(*amount)},
                      {QStringLiteral("note"), m_note->text().trimmed()}};
    whenReady(this, DBHelper().insertAdvance(row), QStringLiteral("تعذّر حفظ التسبيق"), [this](qint64) {
        // Only the amount and the note are emptied; the date stays as it was typed.
        m_amount->clear();
        m_note->clear();
        TransientMessage::show(this, QStringLiteral("✅ تم حفظ التسبيق"));
        _loadAdvances();
    });
}

void AdvancesDialog::_removeAdvance()
{
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    // With single selection at most one row is selected, and -1 stands for no selection.
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    // The bounds check also covers a row index outside m_advances.
    if (row < 0 || row >= m_advances.size()) {
        TransientMessage::show(this, QStringLiteral("⚠️ اختر تسبيقًا في الجدول"));
        return;
    }
    const QString deducted = QStringLiteral("⚠️ لا يُحذف تسبيق اقتُطع في كشف راتب");
    // A deducted advance is refused here, before any database call is made.
    if (isDeducted(m_advances[row])) {
        TransientMessage::show(this, deducted);
        return;
    }
    whenReady(this, DBHelper().deleteAdvance(m_advances[row].value(QStringLiteral("id")).toLongLong()),
              QStringLiteral("تعذّر حذف التسبيق"), [this, deducted](bool removed) {
                  // When deleteAdvance yields false, the same deducted message is shown. The list
                  // is reloaded in both cases, so the table shows the advance's current state.
                  TransientMessage::show(this, removed ? QStringLiteral("✅ تم حذف التسبيق") : deducted);
                  _loadAdvances();
              });
}
