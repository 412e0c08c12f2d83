#pragma once
// The scroll thread's host over the real prompter windows. It also hands on
// to the control window's next script, so it lives with the control window;
// the program gives it to the scroll thread through prompter::hooks().

namespace scroll {

class ScrollHost;

ScrollHost& windowScrollHost();

} // namespace scroll
