#pragma once

namespace drovix {

class GameObject;
class Rigidbody;

// The rigid body of the car that `part` belongs to: the object with the vehicle controller found on
// `part` or its parents. Null when there is none.
Rigidbody* carBodyOf(GameObject& part);

} // namespace drovix
