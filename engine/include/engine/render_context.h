#pragma once
// What a node draws into. The renderer provides the concrete context.

namespace engine {

class RenderContext {
public:
    virtual ~RenderContext() = default;
};

}  // namespace engine
