// LD_PRELOAD test aid: the client never hears of the layer shell, as on compositors that have
// none (GNOME, weston): the registry's announcement of zwlr_layer_shell_v1 is dropped.
#include <dlfcn.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kHidden = "zwlr_layer_shell_v1";

// The client's own registry listener and its data (one registry per client).
const wl_registry_listener* client_listener = nullptr;
void* client_data = nullptr;

void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  if (std::strcmp(interface, kHidden) == 0) return;
  client_listener->global(client_data, registry, name, interface, version);
}

void GlobalRemove(void*, wl_registry* registry, std::uint32_t name) {
  client_listener->global_remove(client_data, registry, name);
}

const wl_registry_listener kFilter = {Global, GlobalRemove};

}  // namespace

extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void),
                                     void* data) {
  using AddListener = int (*)(wl_proxy*, void (**)(void), void*);
  static auto real = reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
  if (std::strcmp(wl_proxy_get_class(proxy), "wl_registry") != 0) {
    return real(proxy, implementation, data);
  }
  client_listener = reinterpret_cast<const wl_registry_listener*>(implementation);
  client_data = data;
  return real(proxy, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&kFilter)),
              nullptr);
}
