/*
 * Builds the on-screen work certificate: a white sheet at most 800 wide, centred at the top of a
 * grey scrolling background. The sheet is filled top to bottom with the republic line, the title,
 * six company lines, the certificate sentence, a closing line, two signature blocks and a download
 * button. The constructor stores the company and worker rows before it builds the sheet, because
 * buildSheet reads both rows and the download button reuses them on every click. Every text is a
 * label that can be selected and that assistive technology can read.
 */
#include "screens/certificates/algerian_work_certificate_page.h"

#include "components/action_button.h"
#include "components/theme.h"
#include "screens/certificates/certificate_pdf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used both as the sheet's maximum width and as its preferred width; with the padding on all four
// sides, text at full width runs 720 wide.
constexpr int sheetWidth = 800;
constexpr int sheetPadding = 40;
const QColor greyBackground {0xEE, 0xEE, 0xEE};

// White, 800 wide unless the window is narrower; as high as its content.
class Sheet final : public QFrame {
public:
    Sheet()
    {
        setObjectName(QStringLiteral("certificateSheet"));
        setMaximumWidth(sheetWidth);
        theme::fillBackground(this, Qt::white);
    }
    // The sheet asks for 800 wide and for the height its own layout needs, so it grows with its
    // labels instead of filling the viewport.
    QSize sizeHint() const override { return {sheetWidth, QFrame::sizeHint().height()}; }
};

QLabel *textLabel(const QString &text, const QFont &font, Qt::Alignment alignment)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // Plain text, so characters in the company or worker data are shown as typed and never read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The sentence justified, with lines 1.8 times the font size apart.
QLabel *sentenceLabel(const QString &sentence, int fontSize)
{
    // The label starts empty because its text can only be set once the format has been switched to
    // rich text; a 16 size font gives a line height of 28.8px.
    auto *label = textLabel({}, theme::cairo(fontSize), Qt::AlignJustify);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<p dir=\"rtl\" align=\"justify\" style=\"line-height:%1px\">%2</p>")
                       .arg(fontSize * 1.8)
                       .arg(sentence.toHtmlEscaped()));
    // The sentence is HTML-escaped for display, but the accessible name keeps the raw sentence so
    // that screen readers do not hear markup.
    label->setAccessibleName(sentence);
    return label;
}

QLayout *signatureBlock(const QString &title)
{
    // Spacing is zero so that only the explicit 60 px gap, left for the handwritten stamp or
    // signature, separates the bold title from the signature line.
    auto *block = new QVBoxLayout;
    block->setSpacing(0);
    block->addWidget(textLabel(title, theme::cairo(14, true), Qt::AlignHCenter));
    block->addSpacing(60);
    block->addWidget(textLabel(certificate_text::signatureLine, theme::cairo(14), Qt::AlignHCenter));
    return block;
}

} // namespace

// m_sheet is built in the initializer list, and this only works because the two rows are declared
// before m_sheet and are therefore already moved in when buildSheet runs.
AlgerianWorkCertificatePage::AlgerianWorkCertificatePage(RowMap entrepriseData, RowMap workerData, QWidget *parent)
    : TitledPage(QStringLiteral("شهادة عمل"), parent), m_entrepriseData(std::move(entrepriseData)),
      m_workerData(std::move(workerData)), m_sheet(buildSheet())
{
    setObjectName(QStringLiteral("certificatePreview"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("certificateBackground"));
    auto *centred = new QVBoxLayout(content);
    // The margins leave 24 px of grey above and below the sheet, and the stretch below keeps a
    // short sheet at the top.
    centred->setContentsMargins(0, 24, 0, 24);
    centred->addWidget(m_sheet, 0, Qt::AlignHCenter | Qt::AlignTop);
    centred->addStretch(1);
    theme::fillBackground(content, greyBackground);

    m_scrollArea = setScrollingBody(content);
    m_scrollArea->setObjectName(QStringLiteral("certificateScrollArea"));
    // The sheet shrinks and its labels wrap instead of scrolling sideways, so only vertical
    // scrolling is needed.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet is read, not filled in: the arrow keys scroll it.
    m_scrollArea->setFocusPolicy(Qt::StrongFocus);
    // The viewport is painted grey as well, so the area outside the content matches the
    // background.
    theme::fillBackground(m_scrollArea->viewport(), greyBackground);
}

QWidget *AlgerianWorkCertificatePage::buildSheet()
{
    const auto entreprise = [this](const char *key) { return m_entrepriseData.value(QLatin1String(key)).toString(); };
    const WorkCertificate certificate = workCertificateOf(m_entrepriseData, m_workerData);

    auto *sheet = new Sheet;
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(0);

    // AlignAbsolute keeps this line on the physical right; in a right-to-left layout a plain
    // AlignRight would refer to the left edge.
    column->addWidget(
        textLabel(certificate_text::republic, theme::cairo(14, true), Qt::AlignRight | Qt::AlignAbsolute));
    column->addSpacing(30);
    column->addWidget(textLabel(certificate_text::title, theme::cairo(22, true), Qt::AlignHCenter));
    column->addSpacing(30);

    // Each Arabic caption is paired with the company column it shows; the key also names the
    // label, for example company_nif.
    const QList<std::pair<const char *, const char *>> companyLines {
        {"المؤسسة: ", "name"},          {"العنوان: ", "address"},
        {"النشاط: ", "activity"},       {"السجل التجاري: ", "register_number"},
        {"الرقم الجبائي NIF: ", "nif"}, {"الهاتف: ", "phone"}};
    for (const auto &[caption, key] : companyLines) {
        QLabel *line = textLabel(QString::fromUtf8(caption) + entreprise(key), theme::cairo(14), Qt::AlignLeading);
        line->setObjectName(QStringLiteral("company_") + QLatin1String(key));
        column->addWidget(line);
    }
    column->addSpacing(40);

    // The pieces are joined with no separator, so the spacing between them has to come from the
    // pieces themselves.
    QLabel *sentence = sentenceLabel(certificateSentencePieces(certificate).join(QString()), 16);
    sentence->setObjectName(QStringLiteral("certificateSentence"));
    column->addWidget(sentence);
    column->addSpacing(30);
    column->addWidget(textLabel(certificate_text::closing, theme::cairo(16), Qt::AlignHCenter));
    column->addSpacing(60);

    auto *signatures = new QHBoxLayout;
    signatures->addLayout(signatureBlock(certificate_text::stamp));
    // The stretch pushes the stamp block and the signature block to opposite sides of the sheet.
    signatures->addStretch(1);
    signatures->addLayout(signatureBlock(certificate_text::signature));
    column->addLayout(signatures);
    column->addSpacing(30);

    QPushButton *download = actionButton(QStringLiteral("تنزيل PDF"));
    download->setObjectName(QStringLiteral("downloadPdfButton"));
    // Each click rebuilds the PDF from the stored rows. The returned future is not kept, so the
    // page does not wait for the dialog.
    connect(download, &QPushButton::clicked, this, [this] { generatePdf(m_entrepriseData, m_workerData); });
    column->addWidget(download);
    return sheet;
}
