/*
 * Appends five named entries to the options' manager list; when its factory is called, an entry
 * makes one manager, binds it and then runs its init function if it was given one.
 */
#include "social/social_setup.h"

#include <memory>

#include "social/mgr_appshare.h"
#include "social/mgr_facebook.h"
#include "social/mgr_gamenetworks.h"
#include "social/mgr_remindercheck.h"
#include "social/mgr_share.h"

namespace {

template <class M>
void slot(App::Options& options, const char* name, void (*init)(M&) = nullptr) {
  options.managers.push_back({name, {.create = [init](App&) {
                                auto m = std::make_shared<M>();
                                M::bind(m.get());
                                if (init) init(*m);
                                // bind got a bare pointer, so this shared pointer is what owns the
                                // manager; cast to void, it still runs M's own destructor.
                                return std::static_pointer_cast<void>(m);
                              }}});
}

}  // namespace

void addSocialManagers(App::Options& options) {
  slot<mgr_remindercheck>(options, "mgr_remindercheck");
  slot<mgr_share>(options, "mgr_share");
  slot<mgr_appshare>(options, "mgr_appshare");
  slot<mgr_facebook>(options, "mgr_facebook", [](mgr_facebook& m) { m.init(); });
  slot<mgr_gamenetworks>(options, "mgr_gamenetworks", [](mgr_gamenetworks& m) { m.init(); });
}
