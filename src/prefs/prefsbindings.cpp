#include "prefs/prefsbindings.h"

namespace prefs {

// The table that the preferences window walks to load and store its plain controls. Each row pairs
// a preference key with the object name of its control in the form, and the order of the rows is
// the order in which OK stores them.
const std::vector<ControlBinding>& plainControls() {
    using K = prefkeys::Key;
    // Built once on first call; the returned reference stays valid for the life of the program.
    static const std::vector<ControlBinding> rows = {
        {K::MinimumMonitors, "minmon_pop"},
        {K::ThreadPriority, "Thread_pop"},
        {K::RemoveCRs, "RemoveCRS_CB"},
        {K::MakeAllCaps, "AllCaps_CB"},
        {K::ShowBlockPageNumbers, "ShowBlockPage_CB"},
        {K::UseNameDividers, "showdividers_cb"},
        {K::AutoRefresh, "AutoRefreshCheck"},
        {K::AnchorNameOnly, "AnchorCheckbox"},
        {K::UseAnchorNameFromRoles, "useanchorrolesCB"},
        {K::HideBracketedText, "HideBrackets_cb"},
        {K::HideSuperClipText, "HideSCText_cb"},
        {K::ShowProgressbar, "showprogress_cb"},
        // Stored together after the divider colours, as are rows added below.
        {K::ZeroIsPause, "zeropause_cb"},
        {K::ForceNumLock, "forcenumlock_cb"},
        {K::WarnOnStartup, "warnonstartup_cb"},
        {K::ForceScreenResolutions, "forcemon_cb"},
    };
    return rows;
}

} // namespace prefs
