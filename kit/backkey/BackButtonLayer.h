#pragma once
// The layers that the back key is offered to, highest first.

enum class BackButtonLayer {
    System = -1,
    Game = 0,
    Popup = 10,
    Transition = 40,
    Loading = 50,
    SystemMessage = 100
};

class BackButtonLayerUtil {
public:
    static constexpr int ToId(BackButtonLayer layer) { return static_cast<int>(layer); }
};
