#pragma once

#include "data/row_map.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QWidget>

class EntrepriseIepDialog;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;

// One company of the list: a raised rounded card with the logo (or a building icon), the name and
// the address, and at its end a button for the company's seniority rule and a delete button. The
// card itself is a button whose accessible name is the company's name.
class EntrepriseCard : public QAbstractButton {
    Q_OBJECT

public:
    enum class Picture {
        BuildingIcon, // the row has no logo path
        Loading, // the logo file has not been read yet
        Logo, // the logo, drawn in the 50 by 50 area
        Blank, // the file is missing or unreadable: the area stays empty
    };

    static constexpr QSize logoSize {50, 50};

    explicit EntrepriseCard(const RowMap &row, QWidget *parent = nullptr);

    const RowMap &row() const { return m_row; }
    // The company's row as read again after a change; the name, address and logo stay as shown.
    void setRow(const RowMap &row) { m_row = row; }
    qint64 id() const;
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString logoPath() const { return m_logoPath; }
    Picture picture() const { return m_picture; }
    QImage logo() const { return m_logo; }
    QToolButton *iepButton() const { return m_iep; }
    QToolButton *deleteButton() const { return m_delete; }

    // The logo as read from its file; a null image when it could not be read.
    void setLogo(const QImage &image);

signals:
    // The card is about to be seen and its logo has not been asked for yet.
    void logoWanted();
    void iepRequested();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    RowMap m_row;
    QString m_title;
    QString m_subtitle;
    QString m_logoPath;
    Picture m_picture;
    bool m_logoAsked = false;
    QImage m_logo;
    QToolButton *m_iep; // before the delete button: the order of Tab
    QToolButton *m_delete;
};

// The cards one above the other, 10 apart. All cards have the same height, so each one's place
// follows from its position: adding cards to a long list does not walk the whole list.
class CardColumn : public QWidget {
    Q_OBJECT

public:
    explicit CardColumn(QWidget *parent = nullptr);

    const QList<EntrepriseCard *> &cards() const { return m_cards; }
    // Makes room for `count` cards at once, so that the column keeps one height while its cards
    // arrive a slice at a time (a resize of a widget with many children costs in proportion to them).
    void setCardCount(qsizetype count);
    // A card for `row` below the others.
    EntrepriseCard *addCard(const RowMap &row);
    // Keeps the cards of `kept` (in their order), deletes the others and closes the gaps.
    void keep(const QList<EntrepriseCard *> &kept);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(qsizetype index);

    QList<EntrepriseCard *> m_cards;
    qsizetype m_cardCount = 0;
    int m_cardHeight;
};

// Every company, newest first, each with a button that changes its seniority rule in a dialog and a
// delete button that asks before deleting.
class EntreprisesListScreen : public QWidget {
    Q_OBJECT

public:
    explicit EntreprisesListScreen(QWidget *parent = nullptr);

    // The cards made so far, top to bottom (a long list is made a slice at a time).
    QList<EntrepriseCard *> cards() const { return m_column->cards(); }

    void _deleteEntreprise(qint64 id);
    // Opens the dialog of the card's seniority rule.
    void _editEntrepriseIep(const EntrepriseCard *card);

private:
    void _loadEntreprises();
    void showEntreprises(const QList<RowMap> &rows);
    void makePendingCards();
    void confirmDeletion(const EntrepriseCard *card);
    void _saveEntrepriseIep(EntrepriseIepDialog *dialog, qint64 id);
    // Puts the row read again in place of the shown one with the same id.
    void takeRow(const RowMap &row);
    void provideLogo(EntrepriseCard *card);

    QList<RowMap> m_entreprises;
    QList<RowMap> m_pendingRows; // rows whose cards are still to be made, in order
    QHash<QString, QImage> m_logos; // read logos by path; a null image for an unreadable file
    QSet<QString> m_logosReading;
    QLabel *m_empty;
    QScrollArea *m_scroll;
    CardColumn *m_column;
    QTimer *m_cardMaker;
};
