// Live layout of the main prompter window while its positions are edited.
#include "control/controlwin.h"

#include "app/prefkeys.h"
#include "app/settingbounds.h"
#include "prompter/promptwin.h"

#include <iterator>

namespace {

// The setting each element stands for, and the bounds its value keeps to:
// a number typed into the preferences window goes no further unbounded.
int boundedValue(int index, int value) {
    using prefkeys::Key;
    // The index of each row is the element index that setat switches on: 0 left, 1 width, 2 top, 3
    // height, 4 clock top, 5 clock left. The order of the rows must match the cases.
    static constexpr struct {
        Key key;
        settings::Bounds bounds;
    } elements[] = {
        {Key::PromptWindowLeft, settings::kFieldPlace}, {Key::PromptWindowWidth, settings::kFieldSide},
        {Key::PromptWindowTop, settings::kFieldPlace},  {Key::PromptWindowHeight, settings::kFieldSide},
        {Key::ClockTop, settings::kFieldPlace},         {Key::ClockLeft, settings::kFieldPlace},
    };
    // An index outside 0..5 passes its value through unbounded; setat's default case then moves
    // nothing.
    if (index < 0 || index >= int(std::size(elements)))
        return value;
    const auto& e = elements[index];
    return settings::clamped(prefkeys::name(e.key), value, e.bounds);
}

} // namespace

void Controlwin::setat(int index, int value) {
    value = boundedValue(index, value);
    PromptWin* pw = PromptWin::instance();
    QWidget* field = pw->Canvas1;
    // The pointer keeps 5 px to the right of the field's right edge, at its own height. For
    // example, a field at x 40 and 600 wide puts it at x 645. Only cases 0 and 1 call this, as
    // only they move that edge.
    auto pointerFollows = [pw, field] {
        pw->Pointer->move(field->x() + field->width() + 5, pw->Pointer->y());
    };
    switch (index) {
    case 0:
        field->move(value, field->y());
        pointerFollows();
        break;
    case 1:
        field->resize(value, field->height());
        pointerFollows();
        break;
    case 2:
        field->move(field->x(), value);
        break;
    case 3:
        field->resize(field->width(), value);
        break;
    // The file name follows the clock to the same top. Rectangle1 then reaches 5 px below the
    // name: a name at y 20 and 30 high gives a height of 55.
    case 4: {
        pw->timefield->move(pw->timefield->x(), value);
        QWidget* name = pw->curfile_dis;
        name->move(name->x(), pw->timefield->y());
        pw->Rectangle1->resize(pw->Rectangle1->width(), name->y() + name->height() + 5);
        break;
    }
    case 5:
        pw->timefield->move(value, pw->timefield->y());
        // The file name is kept 10 px to the right of the clock's right edge.
        pw->curfile_dis->move(pw->timefield->x() + pw->timefield->width() + 10, pw->curfile_dis->y());
        break;
    default:
        break;
    }
}
