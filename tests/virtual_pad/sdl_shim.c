// A game controller for machines that have none. Wine's HID bus finds controllers through SDL; this
// library takes SDL's name, depends on the real one, and plugs one of SDL's virtual joysticks in
// and out. Nothing is faked in the process under test: the library lives in Wine's device host.
//
// It obeys the lines written to the FIFO that VORN_PAD_FIFO names:
//   attach | detach | button INDEX 0/1 | axis INDEX -32768..32767 | hat INDEX SDL_HAT_BITS
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef struct SDL_Joystick SDL_Joystick;
int SDL_JoystickAttachVirtual(int type, int axes, int buttons, int hats);
int SDL_JoystickDetachVirtual(int index);
SDL_Joystick* SDL_JoystickOpen(int index);
int SDL_JoystickSetVirtualAxis(SDL_Joystick* pad, int axis, int16_t value);
int SDL_JoystickSetVirtualButton(SDL_Joystick* pad, int button, uint8_t value);
int SDL_JoystickSetVirtualHat(SDL_Joystick* pad, int hat, uint8_t value);

// Wine shows a pad of six axes as an XInput one, without Rz. With seven, 0, 1, 2 and 5 are X, Y, Z
// and Rz.
enum { kUnknownType = 0, kAxes = 7, kButtons = 16, kHats = 2 };

static void (*real_close)(SDL_Joystick*);
static sem_t closed_by_wine;

void SDL_JoystickClose(SDL_Joystick* pad) {
    real_close(pad);
    sem_post(&closed_by_wine);
}

// Wine 8 loses a controller that arrives while it is still removing another. Closing the joystick
// is the end of that removal, so no further command is taken until then.
static void Detach(SDL_Joystick* pad, int device) {
    real_close(pad);
    SDL_JoystickDetachVirtual(device);
    const struct timespec deadline = {.tv_sec = time(NULL) + 20};
    while (sem_timedwait(&closed_by_wine, &deadline) != 0 && errno == EINTR) {
    }
}

static void* Serve(void* fifo) {
    SDL_Joystick* pad = NULL;
    int device = -1;
    char line[64];
    while (fgets(line, sizeof line, fifo)) {
        int index = 0;
        int value = 0;
        if (!pad && strcmp(line, "attach\n") == 0) {
            device = SDL_JoystickAttachVirtual(kUnknownType, kAxes, kButtons, kHats);
            pad = SDL_JoystickOpen(device);
        } else if (pad && strcmp(line, "detach\n") == 0) {
            Detach(pad, device);
            pad = NULL;
        } else if (pad && sscanf(line, "button %d %d", &index, &value) == 2) {
            SDL_JoystickSetVirtualButton(pad, index, (uint8_t)value);
        } else if (pad && sscanf(line, "axis %d %d", &index, &value) == 2) {
            SDL_JoystickSetVirtualAxis(pad, index, (int16_t)value);
        } else if (pad && sscanf(line, "hat %d %d", &index, &value) == 2) {
            SDL_JoystickSetVirtualHat(pad, index, (uint8_t)value);
        }
    }
    return NULL;
}

int SDL_Init(uint32_t flags) {
    int (*real_init)(uint32_t) = dlsym(RTLD_NEXT, "SDL_Init");
    real_close = dlsym(RTLD_NEXT, "SDL_JoystickClose");
    sem_init(&closed_by_wine, 0, 0);
    const int result = real_init(flags);

    // Opened for writing too, so that the FIFO does not end when one writer leaves.
    FILE* fifo = fopen(getenv("VORN_PAD_FIFO"), "r+");
    pthread_t thread;
    if (!fifo || pthread_create(&thread, NULL, Serve, fifo) != 0) {
        perror("virtual pad");
        return -1;
    }
    return result;
}

int SDL_IsGameController(int index) {
    (void)index;
    return 0;
}
