#pragma once

namespace engine {
class GameObject;
}

namespace PTQ {

// A part a layout may leave out: switching a missing one does nothing.
class AuthoredPart {
public:
    static void SetActive(engine::GameObject* part, bool active);
};

} // namespace PTQ
