// The relay link as the window sees it: the connect request with the
// endpoint the settings hold, the lamp, and one line to send. The link itself
// (socket, buffer, timers, the send queue) is the relay link owner's.
#include "app/globals.h"
#include "control/controlwin.h"
#include "newsroom/relaylink.h"
#include "newsroom/relaytext.h"
#include "widgets/formcontrols.h"

namespace {

constexpr Color kLampUp = 0x00FF00;
constexpr Color kLampDown = 0xFF0000;

} // namespace

void Controlwin::connectrelay() {
    relaylink->connectTo(Globals::myrelayip, quint16(Globals::myrelayport));
}

void Controlwin::relaysock_Connected() {
    relaycon_dis->setVisible(true);
    relaycon_dis->setFillColor(kLampUp);
}

// The lamp turns red; a lamp never shown stays hidden.
void Controlwin::relaysock_Error() {
    relaycon_dis->setFillColor(kLampDown);
}

void Controlwin::recon_Action() {
    connectrelay();
}

void Controlwin::relay(const QString& line) {
    // An id goes back as exactly the bytes it came as.
    relaylink->send(relayBytes(line));
}
