#include <memory>
#include <string>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::Events;

// A system that notes its label at the start of every frame; the tag makes two services
// of different types from one class.
template <int Tag>
class LabelledSystem : public engine::EngineSystem {
public:
    LabelledSystem(Events& events, std::string label) : events_(events), label_(std::move(label)) {}
    void BeginFrame() override { events_.push_back(label_); }
    const std::string& label() const { return label_; }

private:
    Events& events_;
    std::string label_;
};
using FirstSystem = LabelledSystem<1>;
using SecondSystem = LabelledSystem<2>;

// What a case does to the first of two systems once both are in.
enum class Change { AddAnother, ProvideOwnedElsewhere, AddOverProvided };

struct ReplaceCase {
    const char* name;
    Change change;
    Events frame;       // the systems heard in one frame, in order
    std::string found;  // the label the first type's service answers with
};

TEST(EngineServices, ReplacingAServiceLeavesNoSystemBehind) {
    const ReplaceCase cases[] = {
        {"a second system takes the first one's turn", Change::AddAnother, {"first again", "second"}, "first again"},
        {"a service owned elsewhere leaves the frame", Change::ProvideOwnedElsewhere, {"second"}, "kept outside"},
        {"a system over a provided one joins the frame", Change::AddOverProvided, {"second", "first again"},
         "first again"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Events heard;
        FirstSystem outside(heard, "kept outside");
        engine::Engine world;
        world.AddSystem(std::make_unique<FirstSystem>(heard, "first"));
        world.AddSystem(std::make_unique<SecondSystem>(heard, "second"));
        switch (c.change) {
            case Change::AddAnother: world.AddSystem(std::make_unique<FirstSystem>(heard, "first again")); break;
            case Change::ProvideOwnedElsewhere: world.Provide(outside); break;
            case Change::AddOverProvided:
                world.Provide(outside);
                world.AddSystem(std::make_unique<FirstSystem>(heard, "first again"));
                break;
        }
        world.RunFrame(1.0 / 60.0);
        EXPECT_EQ(heard, c.frame);
        EXPECT_EQ(world.Service<FirstSystem>().label(), c.found);
    }
}

}  // namespace
