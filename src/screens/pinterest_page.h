#pragma once

#include "components/card_button.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;

// One section tile of the dashboard: a raised gradient card with an icon and a title.
class DashboardTile : public CardButton
{
    Q_OBJECT

public:
    DashboardTile(const QString &title, char16_t icon, const QList<QColor> &colors, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t m_icon;
};

// The tiles, laid out in rows from the start (right) side; the number of columns follows the
// window's width. The grid sits in a box of fixed height, made taller only when its rows need more,
// and never scrolls itself.
class TileGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxHeight = 600;
    static constexpr int spacing = 16;

    // floor(window width / 250), kept within 2..6.
    static int columnCount(int windowWidth);

    explicit TileGrid(QWidget *parent = nullptr);
    void addTile(DashboardTile *tile);
    int columns() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void placeTiles();

    QList<DashboardTile *> m_tiles;
};

// The dashboard: the program's home page, with a tile for each of the seven sections and the card
// that opens the publisher's video channel.
class PinterestPage : public QWidget
{
    Q_OBJECT

public:
    struct Tile
    {
        QString title;
        char16_t icon;
        QList<QColor> colors; // the family's 400 shade, then its 200 shade
        std::function<QWidget *()> makePage;
    };

    static inline const QString heading = QStringLiteral(" لوحة الإدارة");

    PinterestPage();

    // The seven sections in the order they are laid out.
    static QList<Tile> tiles();

    TileGrid *grid() const { return m_grid; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void open(const Tile &tile);

    TileGrid *m_grid;
    QScrollArea *m_scroll;
};
