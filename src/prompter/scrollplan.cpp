#include "prompter/scrollplan.h"

#include <algorithm>
#include <cmath>

namespace scroll {

RowCopy tailLower(const StepInput& in, int fieldHeightNow) {
    const int split = in.pictureHeight - in.curpos;
    const int rest = fieldHeightNow - split;
    return RowCopy{1 - in.currentbuffer, 0, split, rest > 0 ? rest : 0};
}

std::optional<int> readBarValue(int curpos, int divisor, double readbarinc) {
    if (divisor == 0)
        return std::nullopt;
    return int(std::trunc((100.0 - 100.0 * curpos / divisor) * readbarinc));
}

QString readBarLabel(int value, int readbarheight) {
    if (readbarheight == 0)
        return QString();
    return QString::number(std::llround(double(value) / readbarheight * 100.0));
}

int tailWait(int promptdelay, std::int64_t elapsedMicros) {
    return int(promptdelay - elapsedMicros);
}

void ScrollPlanner::offerBar(StepPlan& plan, std::optional<int> value) {
    if (value)
        m_barValue = *value;
    if (m_barValue != m_paintedBar) {
        plan.paintBar = true;
        plan.barValue = m_barValue;
        m_paintedBar = m_barValue;
    }
}

void ScrollPlanner::offerPrepare(StepPlan& plan, const StepInput& in) {
    bool due = !m_preparedAt;
    if (!due && in.now - *m_preparedAt > kStaleMicros && in.promptmove > 0) {
        const std::int64_t rowsLeft = std::int64_t(in.pictureHeight) - in.fieldHeight - in.curpos;
        due = rowsLeft / in.promptmove * std::max<std::int64_t>(in.stepMicros, 1) <= kRefreshLeadMicros;
    }
    if (due) {
        plan.prepareNext = true;
        m_preparedAt = in.now;
    }
}

StepPlan ScrollPlanner::next(const StepInput& in) {
    StepPlan plan;
    if (!in.running)
        return plan;
    const int h = in.pictureHeight;
    // Every picture gets its hand-off once, however far a step moves: a move
    // longer than the picture's tail (a short script, a tiny field) or a
    // jump may carry the position past the end in one go, and the hand-off
    // then still comes before the switch. The switch arms it for the next
    // picture, whose first step may already lie in its tail.
    if (h <= in.curpos && m_endHandled) {
        plan.kind = StepKind::Switch;
        m_endHandled = false;
        // The other picture goes on air: its follower is made ready now.
        plan.prepareNext = true;
        m_preparedAt = in.now;
    } else if (h - in.fieldHeight < in.curpos && !m_endHandled) {
        plan.kind = StepKind::HandOff;
        m_endHandled = true;
    } else if (h - in.fieldHeight < in.curpos) {
        plan.kind = StepKind::Tail;
        plan.top = RowCopy{in.currentbuffer, in.curpos, 0, h - in.curpos};
        offerBar(plan, readBarValue(in.curpos, h, in.readbarinc));
        return plan;
    } else {
        plan.kind = StepKind::Plain;
        plan.top = RowCopy{in.currentbuffer, in.curpos, 0, in.fieldHeight};
        m_endHandled = false;
        offerPrepare(plan, in);
        offerBar(plan, readBarValue(in.curpos, in.curheight, in.readbarinc));
        return plan;
    }
    // Switch and hand-off draw nothing and leave the bar value as it was.
    offerBar(plan, std::nullopt);
    return plan;
}

StepPlan ScrollPlanner::still(const StepInput& in) {
    StepPlan plan;
    const int h = in.pictureHeight;
    if (h <= 0)
        return plan;
    plan.top = RowCopy{in.currentbuffer, in.curpos, 0, in.fieldHeight};
    if (h - in.fieldHeight < in.curpos && m_endHandled) {
        plan.kind = StepKind::Tail;
        plan.top.rows = std::max(0, h - in.curpos);
        offerBar(plan, readBarValue(in.curpos, h, in.readbarinc));
    } else {
        plan.kind = StepKind::Plain;
        offerBar(plan, readBarValue(in.curpos, in.curheight, in.readbarinc));
    }
    return plan;
}

std::int64_t FramePacer::nextSlot(std::int64_t now, std::int64_t periodMicros) const {
    if (!m_any || now - m_last >= 2 * periodMicros)
        return now;
    return m_last + periodMicros;
}

} // namespace scroll
