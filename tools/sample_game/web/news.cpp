/*
 * Writes one fixed text, a lead line and short sections under "## " lines, to the file named by
 * servers::newsTextFile.
 */
#include "sample_game/web/news.h"

#include "local_servers/web/site.h"

namespace vantorel::sample {

void writeNews(const Folder& folder) {
    // The raw string begins right after its bracket, so the file starts without a blank line.
    folder.write(servers::newsTextFile, R"(The season is open!
## Your first race
Choose any name and password: your first login makes your account. Then pick a channel, open a room and start.

## Twelve tracks
Race for pure speed, or with items that turn the last lap upside down.

## Short of rivals?
Right-click an empty place in your room to add a bot.

## Drift to boost
Fill the gauge in the bends, then tap Up twice.

## Better together
Add friends, send them gifts from the shop, and found a clan with an emblem of its own.
)");
}

}  // namespace vantorel::sample
