#pragma once

namespace LGF {

class TweeningValueGroup;

// A plain value moving linearly from a start to a target while it sits in its group's
// running list. Owned by whoever made it; the group only refers to it while it runs.
class TweeningValueBase {
public:
    explicit TweeningValueBase(TweeningValueGroup& group) : m_group(&group) {}
    virtual ~TweeningValueBase();
    TweeningValueBase(const TweeningValueBase&) = delete;
    TweeningValueBase& operator=(const TweeningValueBase&) = delete;

    virtual void Update() {}

protected:
    float m_prog = 0.0f;
    float m_time = 0.0f;
    TweeningValueGroup* m_group;
};

} // namespace LGF
