#pragma once
// Every OS service in one object, so that the app is handed one thing. The services belong to
// whoever made them (the desktop set for the simulator, the fake set for tests); this bundle
// only refers to them.

#include "platform/alerts.h"
#include "platform/clipboard.h"
#include "platform/deferred.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/notifications.h"
#include "platform/permissions.h"
#include "platform/preferences.h"
#include "platform/share.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/url.h"
#include "platform/wall_clock.h"

namespace platform {

struct Services {
    WallClock& clock;
    Preferences& preferences;
    Files& files;
    Notifications& notifications;
    Alerts& alerts;
    Share& share;
    Store& store;
    Url& url;
    Clipboard& clipboard;
    Gallery& gallery;
    Permissions& permissions;
    System& system;
    // The run loop calls `deferred.deliver()` once a frame: that is when the OS's later answers
    // (a review ready, a permission result) reach the app.
    Deferred& deferred;
};

}  // namespace platform
