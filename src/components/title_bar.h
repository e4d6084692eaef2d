#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// Where a title stands in its bar: at the start of the line, or centred.
enum class TitlePlacement { Start, Centre };

// The bar at the top of a page: a back control at the start when the page sits above another
// one on the navigation stack, then the title (a text or a widget of the page's choosing).
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBar(const QString &title, QWidget *parent = nullptr);
    TitleBar(const QString &title, TitlePlacement placement, QWidget *parent = nullptr);
    // A bar whose content is a widget, centred.
    explicit TitleBar(QWidget *content, bool centred, QWidget *parent = nullptr);

    void setBackground(const QColor &color);
    void setForeground(const QColor &color);
    void setShowsBack(bool shows); // by default: when there is a page to go back to
    QLabel *titleLabel() const { return m_title; }
    QToolButton *backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build(QWidget *content, bool centred);
    void refreshBack();

    QHBoxLayout *m_layout = nullptr;
    QToolButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QColor m_foreground;
    int m_showsBack = -1; // -1: decided by the navigation stack
};
