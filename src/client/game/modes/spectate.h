#pragma once



namespace vantorel::spectate {

/// Once a lobby frame.
void lobbyFrame();
/// True, once, when Escape has ended the watching.
bool escapeTaken();

}  // namespace vantorel::spectate
