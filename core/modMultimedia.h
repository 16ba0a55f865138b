#pragma once

// The theme song, played from the executable's resources.
namespace modMultimedia {

// Plays the song in the background when there is a sound device, the marker file
// "Pennivox.res" lies in the application directory and sound is switched on; a new request
// starts it again. Never reports a failure.
void PlayThemeSong();
bool HasSoundCard();
// Starts the sound resource of that id; nonzero when the output took it. Raises for a
// missing resource.
int PlayResourceSound(int id);

} // namespace modMultimedia
