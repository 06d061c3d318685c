/*
 * Follows a GL context through its life: opening it, clearing and reading back its frame, closing
 * it, and failing to open it. The GpuTest cases borrow the fixture's 16 by 16 context, while the
 * plain TEST cases open their own, since a second one is refused while the first exists. Ownership
 * is checked through LiveObjects, which counts GL objects by kind, by comparing counts around a
 * scope.
 */
#include "engine/gpu/blitter.h"
#include "engine/gpu/render_target.h"
#include "engine/gpu/texture.h"
#include "tests/engine/gpu/gpu_fixture.h"

#include "engine/base/error.h"

#include <filesystem>

using namespace Engine::Gpu;

TEST_F(GpuTest, ClearsTheBackBufferToAColour) {
    // Half of 255 is 127.5, so the green channel is expected to read back as 128.
    Clear(1, 0.5f, 0, 1);
    Image frame = context->ReadBackBuffer();
    ASSERT_EQ(frame.width, size);
    ASSERT_EQ(frame.height, size);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, size - 1}, {3, 11}})
        EXPECT_EQ(frame.Pixel(x, y), (Rgba{255, 128, 0, 255}));
    EXPECT_THROW(frame.Pixel(size, 0), Engine::Error);
    EXPECT_FALSE(context->renderer().empty());
}

TEST_F(GpuTest, OnlyOneContextAtATime) {
    EXPECT_THROW(Context({.width = 4, .height = 4}), Engine::Error);
    EXPECT_EQ(Context::Current(), context.get());
}

TEST(GpuContext, ObjectsAreFreedWithTheirOwners) {
    Context context({.width = 8, .height = 8});
    int before = LiveObjects();  // The offscreen back buffer's.
    {
        Texture texture({.width = 4, .height = 4});
        RenderTarget target({.width = 4, .height = 4});
        Blitter blitter;
        Mesh mesh(VertexLayout().Add(VertexAttribute::Position));
        blitter.Copy(texture, &target);
        EXPECT_GE(LiveObjects(GlKind::Texture), 2);
        EXPECT_GE(LiveObjects(GlKind::Framebuffer), 2);
        EXPECT_GE(LiveObjects(GlKind::Renderbuffer), 2);
        EXPECT_GE(LiveObjects(GlKind::Buffer), 2);
        EXPECT_GE(LiveObjects(GlKind::VertexArray), 2);
        // An exact count, as the blitter's copy is the only thing in this scope that needs a
        // program.
        EXPECT_EQ(LiveObjects(GlKind::Program), 1);
        EXPECT_EQ(LiveObjects(GlKind::Shader), 0);  // Stages go once linked.
    }
    EXPECT_EQ(LiveObjects(), before);
}

TEST(GpuContext, NothingIsLeftWhenTheContextCloses) {
    {
        Context context({.width = 8, .height = 8});
        // Declared after the context, so destroyed before it, while its GL name can still be
        // deleted.
        Texture texture({.width = 4, .height = 4});
    }
    for (int kind = 0; kind < int(GlKind::Count); ++kind) EXPECT_EQ(LiveObjects(GlKind(kind)), 0) << kind;
    EXPECT_EQ(Context::Current(), nullptr);
    EXPECT_THROW(Texture({.width = 4, .height = 4}), Engine::Error);
}

TEST(GpuContext, NoUsableGlIsAOneLineError) {
    // Each case runs in a process of its own, so the environment may be bent: no EGL driver, or a video driver
    // without GL.
    struct Case {
        const char* variable;
        const char* value;
        bool window;
    };
    for (const Case& test :
         {Case{"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json", false}, Case{"SDL_VIDEODRIVER", "dummy", true}}) {
        setenv(test.variable, test.value, 1);
        try {
            Context context({.width = 8, .height = 8, .window = test.window});
            ADD_FAILURE() << "a context opened with " << test.variable;
        } catch (const Engine::Error& error) {
            std::string message = error.what();
            EXPECT_TRUE(message.starts_with("no usable GL: ")) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        // Undone before the next case, so that each failure to open has a single cause.
        unsetenv(test.variable);
        // A constructor that throws must not leave its context registered as the current one.
        EXPECT_EQ(Context::Current(), nullptr);
    }
}

TEST_F(GpuTest, WritesTheFrameAsPng) {
    Clear(0, 0, 1);
    std::filesystem::create_directories("build/test-output");
    const std::string path = "build/test-output/gpu_clear.png";
    // A picture left by an earlier run would satisfy the size check below.
    std::filesystem::remove(path);
    context->ReadBackBuffer().WritePng(path);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_THROW(context->ReadBackBuffer().WritePng("build/no/such/folder/x.png"), Engine::Error);
    // A 4 by 4 RGBA image needs 64 bytes and this one has 12, three pixels' worth. Pixel (3, 3)
    // lies inside the stated size but starts at byte 60, so checking x and y alone would not catch
    // it.
    Image truncated{4, 4, std::vector<uint8_t>(12)};
    EXPECT_THROW(truncated.WritePng("build/test-output/truncated.png"), Engine::Error);
    EXPECT_THROW(truncated.Pixel(3, 3), Engine::Error);
}

TEST(GpuContext, OldObjectsLeaveTheNextContextAlone) {
    // Held by pointers so that the context can go before its texture, the reverse of scope order.
    auto first = std::make_unique<Context>(ContextOptions{.width = 8, .height = 8});
    auto stale = std::make_unique<Texture>(TextureDesc{.width = 4, .height = 4});
    GLuint staleName = stale->id();
    first.reset();

    Context second({.width = 8, .height = 8});
    Texture fresh({.width = 1, .height = 1});
    const std::vector<uint8_t> pixel{1, 2, 3, 4};
    fresh.Write(pixel);
    ASSERT_EQ(fresh.id(), staleName);  // A new context hands out the same names again.
    // Deleting by name here would destroy fresh, which now has the same number, so the old owner
    // must notice that its context is gone.
    stale.reset();
    EXPECT_EQ(fresh.Read(), pixel);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
