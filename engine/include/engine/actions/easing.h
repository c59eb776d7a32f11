#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress. Every
// curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so an eased action
// still ends on its exact end value. Inputs outside [0, 1] are clamped.

namespace engine {
namespace easing {

// t^rate: starts slowly.
float powerIn(float t, float rate);
// 1 - (1 - t)^rate: ends slowly; the mirror image of powerIn.
float powerOut(float t, float rate);
// powerIn for the first half, powerOut for the second.
float powerInOut(float t, float rate);

float exponentialIn(float t);
float exponentialOut(float t);

// Comes to rest in bounces that shrink.
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);

// Pulls back below 0 before it goes (backIn), or overshoots 1 and settles back
// (backOut): the pop of a pop-up. These two leave [0, 1] in between.
float backIn(float t);
float backOut(float t);

}  // namespace easing
}  // namespace engine
