#pragma once
// The run flag: true while a run moves. Besides its value it knows whether
// it is up only for a moment: the control window raises it briefly while the
// operator switches windows, so that a paused prompter draws. That brief
// raise never overrules what the operator did meanwhile: a start or an
// un-pause writes the flag, and then the raise does not take it down again.

class RunFlag {
public:
    RunFlag(bool value = false) : m_value(value) {}
    operator bool() const { return m_value; }
    RunFlag& operator=(bool value) {
        m_value = value;
        m_brief = false;
        return *this;
    }

    // Raises the flag without it counting as a write.
    void raiseBriefly() {
        m_value = true;
        m_brief = true;
    }
    // True while the flag is up only through raiseBriefly.
    bool raisedBriefly() const { return m_brief; }
    // Takes a brief raise down again; a value written since stays.
    void endBriefRaise() {
        if (m_brief)
            *this = false;
    }

private:
    bool m_value = false;
    bool m_brief = false;
};
