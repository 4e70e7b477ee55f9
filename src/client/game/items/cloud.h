#pragma once

namespace vantorel {

/// Whitens the whole screen while a cloud lasts.
void drawCloudVeil();
/// Ends the cloud at once.
void clearCloud();

}  // namespace vantorel
