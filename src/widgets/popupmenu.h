#pragma once
#include <QComboBox>

// A popup menu with row tags whose selection only changes when code or the
// operator sets it. Plain QComboBox selects its first row as soon as an empty
// box gets one, which would start the popup chains on every fill.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void AddRow(const QString& text);
    void DeleteAllRows();
    int ListCount() const { return count(); }
    int ListIndex() const { return currentIndex(); }
    // Raises Change at once when the selection moves.
    void setListIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }
    QString List(int row) const { return itemText(row); }
    QString RowTag(int row) const;
    void setRowTag(int row, const QString& tag);

signals:
    void Change();

protected:
    // The wheel belongs to the window (it moves the prompter text), and a
    // letter or digit is a key of the prompter's key map: neither may pick
    // a row. A row changes only when the operator opens the popup and picks.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The popup used for the hidden day and time choosers; it behaves exactly as
// the popup it extends.
class kdpopmenu : public PopupMenu {
    Q_OBJECT
public:
    using PopupMenu::PopupMenu;
};
