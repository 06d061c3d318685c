#pragma once

/// Asset paths of windows that the client itself opens or closes.
struct WinsPreFabType {
    /// The waiting panel, closed when an error sends the player back to a refresh.
    static constexpr const char* WAITINGPANEL = "UI/Components/WaitingPanel/WaitingPanel.prefab";
};
