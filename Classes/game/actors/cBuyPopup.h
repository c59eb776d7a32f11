#pragma once
#include <array>

#include "core/createWithInit.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

// The picture that follows the finger while the player drags a plant card or
// an item card toward the lawn. The twelve pictures are built once, when the
// layer is made, so a drag only shows and moves a node that already exists.
// The level keeps the layer over everything else and feeds it its board
// touches: touchMove on every move, touchEnded on every lift.
class cBuyPopup : public engine::Layer {
  public:
    // The pictures by index: plant types 0..7 (PlantType) show themselves,
    // then the items that are dragged onto a plant.
    enum Image {
        IMAGE_NONE = -1,  // nothing to drag (no card, or an item without a picture)
        IMAGE_BOOST = 8,
        IMAGE_TOMATO_UPGRADED = 9,  // the tomato bomb while its upgrade is bought
        IMAGE_WATER = 10,
        IMAGE_TANGLE_RING = 11,
    };
    static constexpr int IMAGE_COUNT = 12;

    static cBuyPopup* create();
    bool init();

    // A move of the drag at point (in the level's space). The drag's first move
    // with a picture shows image `index`; every move places the shown picture
    // at the point. IMAGE_NONE shows nothing and does not start the drag, so a
    // later move with a picture still does; any other index outside the table
    // is logged and ignored the same way.
    void touchMove(engine::Vec2 point, int index);
    // The lift: the picture goes, and the next drag starts afresh. Safe for a
    // tap that ends before any drag, and for a lift after the layer left the scene.
    void touchEnded(engine::Vec2 point);

    void onEnter() override;
    // Lets go of the pictures; the layer shows nothing after this.
    void onExit() override;

    // The prebuilt picture of that index; null outside the table or once the
    // pictures were let go of.
    engine::Node* getImage(int index) const;
    // The picture of the drag in progress, or null.
    engine::Node* getCurrent() const { return m_current; }
    bool isDragging() const { return m_isDragging; }

  private:
    // Builds picture `index` (see the table in the .cpp); never null.
    static engine::Node* createTexture(int index);
    // Takes the shown picture off the layer; it stays in m_images.
    void dropCurrent();

    std::array<engine::RefPtr<engine::Node>, IMAGE_COUNT> m_images;
    engine::Node* m_current = nullptr;  // one of m_images, on the layer while shown
    bool m_isDragging = false;
};
