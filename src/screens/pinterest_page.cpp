/*
 * Builds the dashboard: a title bar with the logo, above a scrolling body that holds a heading, a
 * grid of section tiles and the video card. The static tile list pairs each section's title, icon
 * and two colours with a factory that makes its page. The constructor turns each entry into a
 * DashboardTile, adds it to the TileGrid and, on a click, pushes the factory's page onto the
 * nearest NavigationStack. TileGrid places its tiles itself rather than through a layout. It works
 * out the columns, the tile size and its own height again on every add, resize, show and layout
 * request.
 */
#include "screens/pinterest_page.h"

#include "components/accessibility.h"
#include "components/image_loading.h"
#include "components/navigation_stack.h"
#include "components/page_scroll_area.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "screens/archive_page.h"
#include "screens/certificates/work_screen.h"
#include "screens/cnas/cnas_screen.h"
#include "screens/company_management/entreprise_screen.h"
#include "screens/employees_management/employees_screen.h"
#include "screens/fiche_paie_screen.h"
#include "screens/payroll/payroll_screen.h"
#include "screens/small_youtube_card.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor bodyBackground{0xF5, 0xF5, 0xF5};
constexpr int logoSize = 150;
constexpr int tileIconSize = 50;

// Each call of the returned function makes a new page, so opening a section twice gives two
// separate pages rather than reusing one.
template <typename Page>
std::function<QWidget *()> pageOf()
{
    return [] { return new Page; };
}

QWidget *logoTitle()
{
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("dashboardLogo"));
    logo->setAccessibleName(QStringLiteral("شعار البرنامج"));
    logo->setFixedSize(logoSize, logoSize);
    logo->setScaledContents(true);
    // The logo drawn at the label's size, or the full 300-pixel one for a high-density screen.
    logo->setPixmap(pngResource(logo->devicePixelRatio() > 1 ? QStringLiteral(":/assets/logo.png")
                                                             : QStringLiteral(":/assets/logo-150.png")));
    return logo;
}

} // namespace

// QList::value gives a default-constructed QColor for a missing index, so a list of fewer than two
// colours still builds a tile.
DashboardTile::DashboardTile(const QString &title, char16_t icon, const QList<QColor> &colors, QWidget *parent)
    : CardButton(title, theme::cairo(18, true), {colors.value(0), colors.value(1), 16, 3}, parent), m_icon(icon)
{
}

void DashboardTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect face = paintRaisedCard(painter).toRect();

    const QFontMetrics titleMetrics(font());
    // The icon, an 8-pixel gap and one line of title form a block centred vertically on the face;
    // with a 178-pixel face and a 34-pixel line the block is 92 high and starts (178 − 92) / 2 =
    // 43 pixels down.
    const int contentHeight = tileIconSize + 8 + titleMetrics.height();
    const int top = face.top() + (face.height() - contentHeight) / 2;
    painter.setPen(Qt::white);
    painter.setFont(theme::iconFont(tileIconSize));
    painter.drawText(QRect(face.left(), top, face.width(), tileIconSize), Qt::AlignCenter, QString(QChar(m_icon)));
    painter.setFont(font());
    // The title box is inset 8 pixels on each side of the face and sits just below the icon and
    // its gap.
    painter.drawText(QRect(face.left() + 8, top + tileIconSize + 8, face.width() - 16, titleMetrics.height()),
                     Qt::AlignCenter, text());
}

int TileGrid::columnCount(int windowWidth)
{
    // Example: a 1000-pixel window gives 4 columns, a 400-pixel one gives 1, raised to 2, and a
    // 2000-pixel one gives 8, lowered to 6.
    return qBound(2, windowWidth / 250, 6);
}

TileGrid::TileGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tileGrid"));
    // Before any tile is placed, the box already has its minimum height.
    setFixedHeight(boxHeight);
}

void TileGrid::addTile(DashboardTile *tile)
{
    // Parenting the tile to the grid makes its geometry relative to the grid, which placeTiles
    // relies on.
    tile->setParent(this);
    m_tiles.append(tile);
    placeTiles();
}

int TileGrid::columns() const
{
    // Reads the top-level window's width, not the grid's own.
    return columnCount(window()->width());
}

void TileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

bool TileGrid::event(QEvent *event)
{
    // The column count follows the window, whose width can change without this box's changing.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        placeTiles();
    return QWidget::event(event);
}

void TileGrid::placeTiles()
{
    const int cols = columns();
    // Example with a 1000-pixel grid and 4 columns: (1000 − 3 × 16) / 4 = 238 wide, and 238 × 3 /
    // 4 = 178 high in integer arithmetic.
    const int tileWidth = (width() - (cols - 1) * spacing) / cols;
    const int tileHeight = tileWidth * 3 / 4;
    // Rounds up: 7 tiles in 4 columns make 2 rows.
    const int rows = (int(m_tiles.size()) + cols - 1) / cols;
    // Two rows of 178 need 2 × 194 − 16 = 372, so the box stays at 600; it grows only when the
    // rows need more than that.
    setFixedHeight(qMax(boxHeight, rows * (tileHeight + spacing) - spacing));
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / cols;
        const int col = i % cols;
        const QRect logical(col * (tileWidth + spacing), row * (tileHeight + spacing), tileWidth, tileHeight);
        // visualRect mirrors the logical rectangle within the grid when the layout runs right to
        // left, so column 0 lands at the right edge.
        m_tiles[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    }
}

QList<PinterestPage::Tile> PinterestPage::tiles()
{
    return {
        {QStringLiteral("إدارة الشركة والفروع"), theme::icon::apartment, {QColor(0x42A5F5), QColor(0x90CAF9)},
         pageOf<EntrepriseScreen>()},
        {QStringLiteral("إدارة العمال"), theme::icon::groups, {QColor(0x66BB6A), QColor(0xA5D6A7)},
         pageOf<EmployeesScreen>()},
        {QStringLiteral("Fiche de paie"), theme::icon::receiptLong, {QColor(0x26A69A), QColor(0x80CBC4)},
         pageOf<FichePaieScreen>()},
        {QStringLiteral("إنشاء و طباعة الشهادات"), theme::icon::description, {QColor(0xEC407A), QColor(0xF48FB1)},
         pageOf<WorkScreen>()},
        {QStringLiteral("CNAS"), theme::icon::accountTree, {QColor(0xAB47BC), QColor(0xCE93D8)},
         pageOf<CnasScreen>()},
        {QStringLiteral("الأرشيف"), theme::icon::archive, {QColor(0xFFA726), QColor(0xFFCC80)},
         pageOf<ArchivePage>()},
        {QStringLiteral("الرواتب والتصريحات"), theme::icon::payments, {QColor(0x5C6BC0), QColor(0x9FA8DA)},
         pageOf<PayrollScreen>()},
    };
}

PinterestPage::PinterestPage() : m_grid(new TileGrid), m_scroll(new PageScrollArea)
{
    setObjectName(QStringLiteral("pinterestPage"));
    auto *layout = new QVBoxLayout(this);
    // Zero margins and spacing let the title bar and the scroll area meet each other and the page
    // edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *titleBar = new TitleBar(logoTitle(), true);
    titleBar->setBackground(theme::dashboardBlue);
    // The home page has nothing to go back to.
    titleBar->setShowsBack(false);
    layout->addWidget(titleBar);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("dashboardBody"));
    theme::fillBackground(body, bodyBackground);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto *headingLabel = new QLabel(heading);
    headingLabel->setObjectName(QStringLiteral("dashboardHeading"));
    headingLabel->setFont(theme::cairo(25));
    headingLabel->setAlignment(Qt::AlignCenter);
    markAsPageTitle(headingLabel);
    column->addWidget(headingLabel);

    for (const Tile &tile : tiles()) {
        auto *button = new DashboardTile(tile.title, tile.icon, tile.colors);
        // The tile is captured by value because the list from tiles() is a temporary that is gone
        // once the loop ends; the copy keeps the factory for later clicks.
        connect(button, &QAbstractButton::clicked, this, [this, tile] { open(tile); });
        m_grid->addTile(button);
    }
    column->addWidget(m_grid);
    // AlignAbsolute makes AlignRight mean the physical right side even in the right-to-left
    // layout.
    column->addWidget(new SmallYouTubeCard, 0, Qt::AlignRight | Qt::AlignAbsolute);
    column->addStretch(1);

    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    m_scroll->setWidget(body);
    // The body scrolls only vertically.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stretch factor 1 gives the scroll area all the height below the title bar.
    layout->addWidget(m_scroll, 1);
}

void PinterestPage::open(const Tile &tile)
{
    // Nothing happens when the page is not inside a NavigationStack; the factory is then not
    // called, so no page is made.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(tile.makePage());
}
