/*
 * Tests AsyncDragWindow's registry and notification dispatch through a subclass that records each
 * handler call by name. Event_Open registers a window and gives it a handler id, and Event_Close
 * removes it. HandleEvents routes a class, kind and id to the matching window, returning 0 when
 * handled and kNotHandled otherwise. The registry is static, so each test closes every window it
 * opens to leave it empty for the next.
 */
#include "widgets/asyncdragwindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Records the drag events it receives, in order.
class RecordingWindow : public AsyncDragWindow {
public:
    // Handler calls in call order; tests clear it after Event_Open so only the calls under test
    // remain.
    std::vector<QString> events;

protected:
    void Open() override { events.push_back("Open"); }
    void Close() override { events.push_back("Close"); }
    void MoveStarted() override { events.push_back("MoveStarted"); }
    void MoveCompleted() override { events.push_back("MoveCompleted"); }
    void Moved() override { events.push_back("Moved"); }
    void ResizeStarted() override { events.push_back("ResizeStarted"); }
    void ResizeCompleted() override { events.push_back("ResizeCompleted"); }
};

using W = AsyncDragWindow;

} // namespace

// Ids count up from 1 while windows are open. Closing the first window leaves winID at 2; only
// when registeredWindows reaches 0 does the counter reset, giving the next window id 1 again.
TEST(AsyncDragWindow, HandlerIdsCountUpAndResetWhenTheLastWindowCloses) {
    auto first = std::make_unique<RecordingWindow>();
    auto second = std::make_unique<RecordingWindow>();
    first->Event_Open();
    second->Event_Open();
    EXPECT_EQ(first->handlerID(), 1);
    EXPECT_EQ(second->handlerID(), 2);
    EXPECT_EQ(first->events, std::vector<QString>{"Open"});

    first->Event_Close();
    EXPECT_EQ(W::registeredWindows(), 1);
    EXPECT_EQ(W::winID(), 2);
    second->Event_Close();
    EXPECT_EQ(W::registeredWindows(), 0);
    EXPECT_EQ(W::winID(), 0);
    EXPECT_EQ(second->events.back(), "Close");

    auto third = std::make_unique<RecordingWindow>();
    third->Event_Open();
    EXPECT_EQ(third->handlerID(), 1);
}

// A drag ending where it began gives only MoveStarted and MoveCompleted. A geometry change from
// (40,50) to (70,90) before the drag adds Moved, and lastLeft/lastTop take the new corner.
TEST(AsyncDragWindow, MovedOnlyWhenTheDragEndsElsewhere) {
    RecordingWindow w;
    w.setGeometry(40, 50, 200, 100);
    w.Event_Open();
    w.events.clear();
    const int id = w.handlerID();

    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, W::kDragStarted, id), 0);
    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, W::kDragCompleted, id), 0);
    EXPECT_EQ(w.events, (std::vector<QString>{"MoveStarted", "MoveCompleted"}));

    w.events.clear();
    w.setGeometry(70, 90, 200, 100); // the user's drag, as the window system reports it
    W::HandleEvents(W::kWindowEventClass, W::kDragStarted, id);
    W::HandleEvents(W::kWindowEventClass, W::kDragCompleted, id);
    EXPECT_EQ(w.events, (std::vector<QString>{"MoveStarted", "MoveCompleted", "Moved"}));
    EXPECT_EQ(w.lastLeft(), 70);
    EXPECT_EQ(w.lastTop(), 90);
    w.Event_Close();
}

// setLeft and setTop also update the remembered position, so a drag completing right afterwards
// reports no Moved.
TEST(AsyncDragWindow, PositionSetByTheProgramIsNoMove) {
    RecordingWindow w;
    w.setGeometry(10, 20, 200, 100);
    w.Event_Open();
    w.setLeft(100);
    EXPECT_EQ(w.Left(), 100);
    EXPECT_EQ(w.lastLeft(), 100);
    w.setTop(120);
    EXPECT_EQ(w.Top(), 120);
    w.events.clear();
    W::HandleEvents(W::kWindowEventClass, W::kDragCompleted, w.handlerID());
    EXPECT_EQ(w.events, std::vector<QString>{"MoveCompleted"});
    w.Event_Close();
}

TEST(AsyncDragWindow, UnknownNotificationsAreNotHandled) {
    RecordingWindow w;
    w.Event_Open();
    const int id = w.handlerID();
    w.events.clear();
    // A class other than kWindowEventClass, and a kind that is none of the handled drag or resize
    // kinds, both go unhandled. After Event_Close the same id no longer reaches the window.
    EXPECT_EQ(W::HandleEvents(0x6B657962, W::kDragStarted, id), W::kNotHandled); // another class
    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, 27, id), W::kNotHandled);    // another kind
    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, W::kResizeStarted, id), 0);
    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, W::kResizeCompleted, id), 0);
    EXPECT_EQ(w.events, (std::vector<QString>{"ResizeStarted", "ResizeCompleted"}));
    w.Event_Close();
    w.events.clear();
    EXPECT_EQ(W::HandleEvents(W::kWindowEventClass, W::kDragStarted, id), W::kNotHandled);
    EXPECT_TRUE(w.events.empty());
}

TEST(AsyncDragWindow, BackColorRoundTrips) {
    RecordingWindow w;
    w.setBackColor(0x123456);
    EXPECT_EQ(w.BackColor(), 0x123456u);
}
