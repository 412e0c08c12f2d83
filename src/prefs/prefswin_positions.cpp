// The live editors of the prompt field's and the clock's place, the field's
// "Default" place, the border highlight and the clock switch.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/settingbounds.h"
#include "control/controlwin.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsvalues.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"

#include <QCheckBox>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kClockOffset = 4;

// The element of the main prompter window that setat index i moves.
int currentValue(int setatIndex) {
    PromptWin* pw = PromptWin::instance();
    const QRect f = pw->Canvas1->geometry();
    switch (setatIndex) {
    case 0:
        return f.left();
    case 1:
        return f.width();
    case 2:
        return f.top();
    case 3:
        return f.height();
    case 4:
        return pw->timefield->y();
    case 5:
        return pw->timefield->x();
    default:
        return 0;
    }
}

} // namespace

// A step never leaves the range start-up accepts: "-" on a width of 1 does
// nothing.
void Prefswin::stepPosition(std::vector<PositionField*>& fields, int index, int delta, int setatOffset) {
    PositionField* field = fields[size_t(index)];
    // Inside every element's bounds before the step, so the sum cannot
    // overflow.
    const int typed = std::clamp(prefs::leadingNumber(field->text()), settings::kFieldPlace.lowest,
                                 settings::kFieldPlace.highest);
    const int v = typed + delta;
    if (!settings::within(v, prefs::positionBounds(index + setatOffset)))
        return;
    field->setText(QString::number(v));
    Controlwin::instance()->setat(index + setatOffset, v);
}

// Only a value that OK would accept is applied: an emptied Height or a
// Width of 99999 leaves the field where it is until the operator mends the
// text (OK names the field and its range meanwhile).
void Prefswin::applyPosition(std::vector<PositionField*>& fields, int index, int setatOffset) {
    const int setatIndex = index + setatOffset;
    const std::optional<int> v =
        settings::typedNumber(fields[size_t(index)]->text(), prefs::positionBounds(setatIndex));
    if (v)
        Controlwin::instance()->setat(setatIndex, *v);
}

// A number typed into a field that still has the focus when OK is pressed
// counts as much as one whose field was left.
void Prefswin::applyTypedPositions() {
    for (int i = 0; i < int(Dis.size()); ++i)
        if (prefs::leadingNumber(Dis[size_t(i)]->text()) != currentValue(i))
            applyPosition(Dis, i, 0);
    for (int i = 0; i < int(CDis.size()); ++i)
        if (prefs::leadingNumber(CDis[size_t(i)]->text()) != currentValue(i + kClockOffset))
            applyPosition(CDis, i, kClockOffset);
}

void Prefswin::UpButton_Action(int index) {
    stepPosition(Dis, index, 1, 0);
}

void Prefswin::DownButton_Action(int index) {
    stepPosition(Dis, index, -1, 0);
}

bool Prefswin::Dis_KeyDown(int, const QString& key) {
    return !prefs::isDigitKey(key);
}

void Prefswin::Dis_LostFocus(int index) {
    if (!m_closing)
        applyPosition(Dis, index, 0);
}

void Prefswin::cUpButton_Action(int index) {
    stepPosition(CDis, index, 1, kClockOffset);
}

void Prefswin::CDownButton_Action(int index) {
    stepPosition(CDis, index, -1, kClockOffset);
}

bool Prefswin::CDis_KeyDown(int, const QString& key) {
    return !prefs::isDigitKey(key);
}

void Prefswin::CDis_LostFocus(int index) {
    if (!m_closing)
        applyPosition(CDis, index, kClockOffset);
}

void Prefswin::BevelButton3_Action() {
    PromptWin* pw = PromptWin::instance();
    const QRect place(20, 50, pw->width() - 100, pw->height() - 50);
    pw->Canvas1->setGeometry(place);
    if (Promptwin2::exists() && Promptwin2::instance()->isVisible())
        Promptwin2::instance()->Canvas1->setGeometry(place);
    if (Promptwin3::exists() && Promptwin3::instance()->isVisible())
        Promptwin3::instance()->Canvas1->setGeometry(place);
    Dis[0]->setText(QStringLiteral("20"));
    Dis[1]->setText(QString::number(place.width()));
    Dis[2]->setText(QStringLiteral("50"));
    Dis[3]->setText(QString::number(place.height()));
}

void Prefswin::CheckBox2_Action() {
    setBorderHighlight(CheckBox2->isChecked());
}

bool Prefswin::ClockOnOFF_CB_MouseDown(int, int) {
    Globals::ClockOnOFF = !ClockOnOFF_CB->isChecked();
    return false;
}
