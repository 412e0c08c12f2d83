#pragma once
// Keeps controls at their distance to the window edges they are anchored to
// when the window changes size: anchored left and right a control stretches
// with the width, anchored right only it moves with the right edge; the same
// for top and bottom.

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <vector>

class Anchoring {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    explicit Anchoring(QSize designSize) : m_size(designSize) {}
    void add(QWidget* control, int edges);
    // Moves and stretches the anchored controls by the change in size;
    // false when the size did not change.
    bool resized(QSize newSize);

private:
    struct Item {
        QPointer<QWidget> control;
        int edges;
    };
    std::vector<Item> m_items;
    QSize m_size;
};
