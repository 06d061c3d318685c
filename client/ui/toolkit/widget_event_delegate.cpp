#include "client/ui/toolkit/widget_event_delegate.h"

void WidgetEventDelegate::Execute() {
    if (_spent || !callback) return;
    if (oneShot) _spent = true;
    const Engine::Ref<WidgetEventDelegate> self(this);  // The callback may drop the last other reference.
    const Callback run = callback;
    run();
}
