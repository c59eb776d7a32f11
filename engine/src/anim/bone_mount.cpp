/*
 * Swaps the opacity and colour passed down by the parent for the armature's before the base node
 * applies them; without an armature the parent's values go through.
 */
#include "anim/bone_mount.h"

#include "engine/anim/armature.h"

namespace engine {

BoneMount::BoneMount(Armature* armature) : armature_(armature) {
    setCascadesOpacity(true);
    setCascadesColor(true);
}

void BoneMount::updateDisplayedOpacity(uint8_t parentOpacity) {
    // An armature that does not cascade counts as fully opaque: 255 goes down, whatever its own
    // opacity.
    if (armature_) parentOpacity = armature_->cascadesOpacity() ? armature_->displayedOpacity() : 255;
    Node::updateDisplayedOpacity(parentOpacity);
}

void BoneMount::updateDisplayedColor(Color3 parentColor) {
    if (armature_) parentColor = armature_->cascadesColor() ? armature_->displayedColor() : Color3::white();
    Node::updateDisplayedColor(parentColor);
}

}  // namespace engine
