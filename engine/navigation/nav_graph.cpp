/*
 * Turns a triangle surface into a stored, tiled navigation graph, and answers nearest-point and
 * path queries on a loaded one while box-shaped cuts come and go. Bake runs Recast tile by tile up
 * to compressed-layer form and writes the layers behind a checksummed header; Load checks those
 * bytes, fills a Detour tile cache and builds the mesh from it. Queries and cuts share one State,
 * which owns the cache, the mesh and the query object. Adding, moving or removing a cut queues a
 * change in the cache, and Update rebuilds the touched tiles and raises the version. Until then
 * paths usually still follow the old mesh.
 */
#include "engine/navigation/nav_graph.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

#include "engine/base/error.h"

namespace Engine {

namespace {

constexpr std::uint32_t magic = 0x4756414e;  // "NAVG" read as a little-endian word.
constexpr std::uint32_t formatVersion = 1;
// Bake keeps at most this many layers for a tile, and Load sizes the cache by it. Lowering it
// makes Load refuse graphs that were stored with more.
constexpr int layersPerTile = 4;
constexpr int maxPathPolys = 512;
constexpr int maxCorners = 512;
// Size of the search's node pool. A search that runs out of nodes ends with a partial path, which
// FindPath treats like an unreachable end.
constexpr int queryNodes = 4096;
constexpr unsigned short walkableFlag = 1;
constexpr int maxTileSize = 200;  // A layer's side, border included, must fit in a byte.

/// The layers are kept as they are: they are small, and a bundle compresses them anyway.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // The size is tested before the copy because the destination belongs to the caller and may
        // be smaller than the input.
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, std::size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, std::size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

/// Every polygon the tile cache makes is plain floor.
struct FloorProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            // The query filter includes only polygons that carry this flag. With flags left at
            // zero, no search would find any floor.
            polyFlags[i] = walkableFlag;
        }
    }
};

// Size of one stored layer: the aligned header, then three bytes per cell for height, area and
// connections. It can be computed exactly because PlainCompressor doesn't change the length; a 48
// by 48 layer has 6912 bytes after its header. A compressor that really shrinks data would break
// the size test in Load.
int LayerDataSize(const dtTileCacheLayerHeader& header) {
    return dtAlign4(int(sizeof(dtTileCacheLayerHeader))) + int(header.width) * int(header.height) * 3;
}

// Lets unique_ptr release each Recast object with its matching free function, so a throw in the
// middle of a tile leaks none of them.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

/// The stored form: a header, then the settings, the bounds, the tile grid and each tile's layer.
struct FileHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t checksum;  // CRC-32 of everything after the header.
    std::uint32_t payloadSize;
};

// Written to the file as raw memory, NavBakeSettings included. Adding, removing or reordering a
// field in either struct changes the format, so formatVersion has to rise with it.
struct FileBody {
    NavBakeSettings settings;
    float boundsMin[3];
    float boundsMax[3];
    std::int32_t tilesWide;
    std::int32_t tilesHigh;
    std::int32_t layerCount;
};

// Appends values byte for byte as they lie in memory, with no tags or padding between them. Reader
// has to fetch the same types in the same order.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        _bytes.insert(_bytes.end(), bytes, bytes + sizeof value);
    }
    void Put(const std::uint8_t* data, std::size_t size) { _bytes.insert(_bytes.end(), data, data + size); }
    Bytes& bytes() { return _bytes; }

private:
    Bytes _bytes;
};

// Walks through a view without owning it, so the bytes must outlive the reader and each part it
// hands out.
class Reader {
public:
    explicit Reader(ByteView bytes) : _bytes(bytes) {}
    template <class T>
    T Get() {
        T value;
        // Copying instead of casting the pointer matters because a value may start at an unaligned
        // address, for instance after a layer of odd length.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    ByteView Take(std::size_t size) {
        // _at never passes the end, so the subtraction cannot wrap, whereas _at + size could. With
        // 100 bytes and _at at 96, asking for 8 compares 8 with 4 and throws.
        if (size > _bytes.size() - _at) throw Error("navigation graph: the data ends early");
        ByteView part = _bytes.subspan(_at, size);
        _at += size;
        return part;
    }
    bool atEnd() const { return _at == _bytes.size(); }

private:
    ByteView _bytes;
    std::size_t _at = 0;
};

// Run by Bake on the caller's settings and by Load on stored ones, before anything divides by a
// cell size. A NaN fails its comparison, and an infinity that passes "> 0" makes the sum
// non-finite. The tile size must lie between 8 and 200 cells.
void CheckSettings(const NavBakeSettings& s) {
    const bool sound = s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 &&
                       s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 && s.tileSize >= 8 &&
                       s.tileSize <= maxTileSize && s.maxCuts >= 1 && s.maxCuts <= 4096 &&
                       std::isfinite(s.cellSize + s.cellHeight + s.agentHeight + s.agentRadius + s.agentMaxClimb);
    if (!sound) throw Error("navigation graph: unusable bake settings");
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

}  // namespace

// Holds everything Detour needs for one graph. The cache keeps pointers to the allocator,
// compressor and process, so these must stay at fixed addresses for as long as the cache lives;
// holding State behind a pointer ensures that.
struct NavGraph::State {
    NavBakeSettings settings;
    float boundsMin[3] = {};
    float boundsMax[3] = {};
    int tilesWide = 0, tilesHigh = 0;
    dtTileCacheAlloc allocator;
    PlainCompressor compressor;
    FloorProcess process;
    dtTileCache* cache = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Maps the ids given to callers to Detour's obstacle references. The indirection lets MoveCut
    // swap the reference while the caller's id stays valid.
    std::map<std::uint32_t, dtObstacleRef> cuts;
    std::uint32_t nextCut = 1;
    // True when cuts have changed since the last Update, even if Obstacle or RemoveCut has already
    // applied some of the changes early.
    bool pending = false;

    // Runs before the members are destroyed, so the allocator still exists when the cache is
    // freed. Detour's free functions accept null, which covers a Load that throws halfway.
    ~State() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        dtFreeTileCache(cache);
    }

    void Check(dtStatus status, const char* what) const {
        if (dtStatusFailed(status)) throw Error("navigation graph: {} failed ({:#x})", what, status);
    }

    // Queues a box given by its full size and a yaw in degrees; Detour wants half sizes and
    // radians. Taking absolute values lets a negative size, such as one from a mirrored scale,
    // describe the same box.
    dtObstacleRef Obstacle(const Vector3& center, const Vector3& size, float yawDegrees) {
        const float c[3] = {center.x, center.y, center.z};
        const float half[3] = {std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
        dtObstacleRef ref = 0;
        dtStatus status = cache->addBoxObstacle(c, half, Radians(yawDegrees), &ref);
        if (dtStatusFailed(status)) {
            // Too many changes wait, or removed cuts still hold their slots: apply them and try again.
            Apply();
            status = cache->addBoxObstacle(c, half, Radians(yawDegrees), &ref);
        }
        if (dtStatusFailed(status)) throw Error("navigation graph: no room for another cut");
        // Set even if Apply ran just above, so that the next Update still raises the version for
        // tiles that were rebuilt here.
        pending = true;
        return ref;
    }

    // One call to update rebuilds at most one tile, so the loop runs until the cache reports that
    // no requests or tiles are left. The work grows with the number of tiles the changed cuts
    // touch.
    void Apply() {
        bool upToDate = false;
        while (!upToDate) Check(cache->update(0, mesh, &upToDate), "rebuilding tiles");
    }

    /// Half sizes that reach every tile from `point`.
    Vector3 Everywhere(const Vector3& point) const {
        Vector3 result;
        for (int i = 0; i < 3; ++i) {
            const float middle = (boundsMin[i] + boundsMax[i]) / 2;
            // Distance to the middle plus half the extent reaches the far side, and 1 is a margin.
            // With bounds 0 to 100 and a point at -50 this gives 100 + 50 + 1 = 151, so the box
            // ends at 101.
            result[i] = std::abs(point[i] - middle) + (boundsMax[i] - boundsMin[i]) / 2 + 1;
        }
        return result;
    }

    // Searches the small box first because it is cheap, then one that covers the whole graph, so a
    // point far off the mesh still gets a polygon. When the result is zero, closest has not been
    // written and must not be read.
    dtPolyRef Nearest(const Vector3& point, const Vector3& extents, float* closest) const {
        dtPolyRef ref = 0;
        const float p[3] = {point.x, point.y, point.z};
        const float e[3] = {extents.x, extents.y, extents.z};
        query->findNearestPoly(p, e, &filter, &ref, closest);
        if (ref) return ref;
        const Vector3 all = Everywhere(point);
        const float a[3] = {all.x, all.y, all.z};
        query->findNearestPoly(p, a, &filter, &ref, closest);
        return ref;
    }
};

// The Detour pointers are still null at this point. Load fills them in before it hands the graph
// out, and the queries rely on that.
NavGraph::NavGraph() : _state(std::make_unique<State>()) {}
NavGraph::~NavGraph() = default;

const NavBakeSettings& NavGraph::settings() const { return _state->settings; }

// The lower y is one cell height beneath the lowest vertex, because Bake moves the floor of the
// bounds down.
Bounds NavGraph::bounds() const {
    Bounds result;
    result.SetMinMax({_state->boundsMin[0], _state->boundsMin[1], _state->boundsMin[2]},
                     {_state->boundsMax[0], _state->boundsMax[1], _state->boundsMax[2]});
    return result;
}

// Each tile is rasterized, filtered, eroded by the agent's radius and split into layers. It stops
// short of polygons: those are built in Load and again whenever a cut changes a tile, which is why
// layers are what gets stored.
Bytes NavGraph::Bake(std::span<const Vector3> vertices, std::span<const std::int32_t> indices,
                     const NavBakeSettings& settings) {
    CheckSettings(settings);
    if (indices.size() % 3 != 0) throw Error("navigation graph: the indices do not make whole triangles");
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // number and the message would still need the original.
    for (std::int32_t index : indices)
        if (index < 0 || std::size_t(index) >= vertices.size())
            throw Error("navigation graph: index {} is outside the {} vertices", index, vertices.size());
    if (indices.empty()) throw Error("navigation graph: there is no surface to bake");

    // Recast reads the vertices as packed floats, which the static_assert below guarantees.
    // Element 0 exists because there is at least one index and all of them are in range.
    const float* verts = &vertices[0].x;
    const int vertexCount = int(vertices.size());
    const int triangleCount = int(indices.size() / 3);
    static_assert(sizeof(Vector3) == 3 * sizeof(float));

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down, so the mesh doesn't
    // promise room that isn't there. With cell height 0.2 and cell size 0.3, a height of 1.9
    // becomes 10 cells, a climb of 0.5 becomes 2 and a radius of 0.5 becomes 2.
    config.walkableHeight = int(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = int(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = int(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = int(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.tileSize = settings.tileSize;
    // Erosion also eats inwards from the rim of the grid. The extra cells let each tile see its
    // neighbours' surface, so that loss falls in the border and not as a gap between tiles. Tile
    // size 48 and radius 2 give a border of 5 and a width of 58.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.width;
    if (config.width > 255) throw Error("navigation graph: tiles too large for the agent's radius");
    rcCalcBounds(verts, vertexCount, config.bmin, config.bmax);
    config.bmin[1] -= config.ch;  // A flat floor then lies inside the first cell, not on its lower edge.
    int gridWide = 0, gridHigh = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWide, &gridHigh);
    // Rounds up so that a partly filled last tile is kept: 100 cells at 48 per tile give (100 +
    // 47) / 48 = 3. Load applies the same limit to the tile count as the check below.
    const int tilesWide = (gridWide + config.tileSize - 1) / config.tileSize;
    const int tilesHigh = (gridHigh + config.tileSize - 1) / config.tileSize;
    if (std::int64_t(tilesWide) * tilesHigh * layersPerTile > (1 << 20))
        throw Error("navigation graph: the surface needs too many tiles; use larger cells or tiles");

    rcContext context(false);
    PlainCompressor compressor;
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount));
    std::vector<Bytes> layers;
    const float tileWorld = float(config.tileSize) * config.cs;
    for (int ty = 0; ty < tilesHigh; ++ty) {
        for (int tx = 0; tx < tilesWide; ++tx) {
            rcConfig tile = config;
            // Each tile's box is widened by the border on all four sides, while its height range
            // stays that of the whole surface. With cell size 0.3, tile size 48, border 5 and an
            // origin of 0, tile 1 runs from 14.4 - 1.5 = 12.9 to 28.8 + 1.5 = 30.3.
            tile.bmin[0] = config.bmin[0] + float(tx) * tileWorld - float(config.borderSize) * config.cs;
            tile.bmin[2] = config.bmin[2] + float(ty) * tileWorld - float(config.borderSize) * config.cs;
            tile.bmax[0] = config.bmin[0] + float(tx + 1) * tileWorld + float(config.borderSize) * config.cs;
            tile.bmax[2] = config.bmin[2] + float(ty + 1) * tileWorld + float(config.borderSize) * config.cs;

            std::unique_ptr<rcHeightfield, RecastFree> solid(rcAllocHeightfield());
            if (!solid ||
                !rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax, tile.cs, tile.ch))
                throw Error("navigation graph: out of memory");
            std::fill(areas.begin(), areas.end(), 0);
            rcMarkWalkableTriangles(&context, tile.walkableSlopeAngle, verts, vertexCount, indices.data(),
                                    triangleCount, areas.data());
            if (!rcRasterizeTriangles(&context, verts, vertexCount, indices.data(), areas.data(), triangleCount, *solid,
                                      tile.walkableClimb))
                throw Error("navigation graph: the surface could not be rasterized");
            // The order matters: this filter can make spans walkable again, so it has to run
            // before the ledge filter, or it would undo part of that one's work.
            rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);

            std::unique_ptr<rcCompactHeightfield, RecastFree> compact(rcAllocCompactHeightfield());
            if (!compact ||
                !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid, *compact) ||
                !rcErodeWalkableArea(&context, tile.walkableRadius, *compact))
                throw Error("navigation graph: out of memory");
            std::unique_ptr<rcHeightfieldLayerSet, RecastFree> set(rcAllocHeightfieldLayerSet());
            if (!set || !rcBuildHeightfieldLayers(&context, *compact, tile.borderSize, tile.walkableHeight, *set))
                throw Error("navigation graph: the surface could not be split into layers");

            // Layers beyond layersPerTile are left out, and a tile with no walkable surface adds
            // none.
            for (int i = 0; i < std::min(set->nlayers, layersPerTile); ++i) {
                const rcHeightfieldLayer& layer = set->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                         &data, &size)))
                    throw Error("navigation graph: a layer could not be stored");
                layers.emplace_back(data, data + size);
                // Detour allocated this buffer, so it goes back through dtFree once its bytes have
                // been copied.
                dtFree(data);
            }
        }
    }
    // Also catches a surface so small that the grid rounds to zero cells and the tile loops never
    // run.
    if (layers.empty()) throw Error("navigation graph: nothing in the surface is walkable");

    Writer body;
    FileBody fields{};
    fields.settings = settings;
    std::copy(config.bmin, config.bmin + 3, fields.boundsMin);
    std::copy(config.bmax, config.bmax + 3, fields.boundsMax);
    fields.tilesWide = tilesWide;
    fields.tilesHigh = tilesHigh;
    fields.layerCount = std::int32_t(layers.size());
    body.Put(fields);
    for (const Bytes& layer : layers) {
        body.Put(std::uint32_t(layer.size()));
        body.Put(layer.data(), layer.size());
    }
    Writer file;
    // The body has to be complete by now, because the header that precedes it holds its size and
    // checksum.
    file.Put(FileHeader{magic, formatVersion, std::uint32_t(crc32(0, body.bytes().data(), uInt(body.bytes().size()))),
                        std::uint32_t(body.bytes().size())});
    file.Put(body.bytes().data(), body.bytes().size());
    // bytes() returns a reference to a member, so without the move the whole file would be copied.
    return std::move(file.bytes());
}

// Checks run from cheap to detailed: length, magic, version, exact payload size, checksum, then
// the fields themselves. A failure at any step throws, and the half-built graph is released with
// everything its State has acquired.
Ref<NavGraph> NavGraph::Load(ByteView bytes) {
    Reader file(bytes);
    if (bytes.size() < sizeof(FileHeader)) throw Error("navigation graph: {} bytes are too few", bytes.size());
    const auto header = file.Get<FileHeader>();
    if (header.magic != magic) throw Error("navigation graph: the bytes are not a graph");
    if (header.version != formatVersion) throw Error("navigation graph: format {} is not known", header.version);
    const ByteView payload = file.Take(header.payloadSize);
    if (!file.atEnd()) throw Error("navigation graph: bytes follow the graph");
    if (crc32(0, payload.data(), uInt(payload.size())) != header.checksum)
        throw Error("navigation graph: the data is damaged");

    Reader body(payload);
    const auto fields = body.Get<FileBody>();
    CheckSettings(fields.settings);
    if (fields.tilesWide < 1 || fields.tilesHigh < 1 || fields.layerCount < 1 ||
        std::int64_t(fields.tilesWide) * fields.tilesHigh * layersPerTile > (1 << 20) ||
        fields.layerCount > fields.tilesWide * fields.tilesHigh * layersPerTile)
        throw Error("navigation graph: the tile grid is damaged");

    Ref<NavGraph> graph(new NavGraph);
    State& s = *graph->_state;
    s.settings = fields.settings;
    std::copy(fields.boundsMin, fields.boundsMin + 3, s.boundsMin);
    std::copy(fields.boundsMax, fields.boundsMax + 3, s.boundsMax);
    s.tilesWide = fields.tilesWide;
    s.tilesHigh = fields.tilesHigh;

    const int tileCount = s.tilesWide * s.tilesHigh * layersPerTile;
    dtTileCacheParams cacheParams{};
    // The cache and the mesh must share the same origin and tile width, or a tile's tx and ty
    // would mean different places in each.
    dtVcopy(cacheParams.orig, s.boundsMin);
    cacheParams.cs = s.settings.cellSize;
    cacheParams.ch = s.settings.cellHeight;
    cacheParams.width = s.settings.tileSize;
    cacheParams.height = s.settings.tileSize;
    cacheParams.walkableHeight = s.settings.agentHeight;
    cacheParams.walkableRadius = s.settings.agentRadius;
    cacheParams.walkableClimb = s.settings.agentMaxClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = tileCount;
    cacheParams.maxObstacles = s.settings.maxCuts * 2;  // A moved cut holds its old slot until the next update.
    s.cache = dtAllocTileCache();
    if (!s.cache) throw Error("navigation graph: out of memory");
    s.Check(s.cache->init(&cacheParams, &s.allocator, &s.compressor, &s.process), "setting up the tile cache");

    // A 32-bit polygon reference is shared by tile, polygon and salt bits, and Detour insists on
    // at least 10 for the salt, which leaves 22. A 10 by 10 grid has 400 possible layers, rounded
    // up to 512, so 9 bits go to tiles and 13 to polygons, 8192 per tile. The cap of 14 keeps at
    // least 256 polygons per tile.
    const int tileBits = std::min(int(dtIlog2(dtNextPow2(unsigned(tileCount)))), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, s.boundsMin);
    meshParams.tileWidth = float(s.settings.tileSize) * s.settings.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    s.mesh = dtAllocNavMesh();
    if (!s.mesh) throw Error("navigation graph: out of memory");
    s.Check(s.mesh->init(&meshParams), "setting up the mesh");
    s.query = dtAllocNavMeshQuery();
    if (!s.query) throw Error("navigation graph: out of memory");
    s.Check(s.query->init(s.mesh, queryNodes), "setting up queries");
    s.filter.setIncludeFlags(walkableFlag);
    s.filter.setExcludeFlags(0);

    const int sideLimit = s.settings.tileSize + 2 * (int(std::ceil(s.settings.agentRadius / s.settings.cellSize)) + 3);
    for (int i = 0; i < fields.layerCount; ++i) {
        const auto size = body.Get<std::uint32_t>();
        const ByteView data = body.Take(size);
        dtTileCacheLayerHeader layer;
        if (size < sizeof layer) throw Error("navigation graph: layer {} is damaged", i);
        std::memcpy(&layer, data.data(), sizeof layer);
        // The cache will trust these numbers when it unpacks the layer, so the grid position, the
        // side lengths and the used area are tested here. The size must match exactly, which keeps
        // later reads inside the copied block.
        if (layer.magic != DT_TILECACHE_MAGIC || layer.version != DT_TILECACHE_VERSION || layer.tx < 0 ||
            layer.ty < 0 || layer.tx >= s.tilesWide || layer.ty >= s.tilesHigh || layer.tlayer < 0 ||
            layer.tlayer >= layersPerTile || layer.width > sideLimit || layer.height > sideLimit ||
            layer.minx > layer.maxx || layer.miny > layer.maxy || layer.maxx >= layer.width ||
            layer.maxy >= layer.height || LayerDataSize(layer) != int(size))
            throw Error("navigation graph: layer {} is damaged", i);
        auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!copy) throw Error("navigation graph: out of memory");
        std::memcpy(copy, data.data(), size);
        // On success the cache owns the copy and frees it later. On failure ownership stays here,
        // hence the dtFree below; a second layer at the same place is one such failure.
        const dtStatus status = s.cache->addTile(copy, int(size), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(status)) {
            dtFree(copy);
            throw Error("navigation graph: layer {} is damaged or repeated", i);
        }
    }
    if (!body.atEnd()) throw Error("navigation graph: the data is damaged");
    // Builds the full mesh with no cuts in it, so queries work as soon as Load returns.
    for (int ty = 0; ty < s.tilesHigh; ++ty)
        for (int tx = 0; tx < s.tilesWide; ++tx) s.Check(s.cache->buildNavMeshTilesAt(tx, ty, s.mesh), "building");
    return graph;
}

std::optional<NavNode> NavGraph::GetNearest(const Vector3& point, const Vector3& searchExtents) const {
    float closest[3];
    const dtPolyRef ref = _state->Nearest(point, searchExtents, closest);
    if (!ref) return std::nullopt;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup is enough because the reference has just come from a query on this same
    // mesh.
    _state->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    Vector3 centre{0, 0, 0};
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* v = &tile->verts[poly->verts[i] * 3];
        centre += Vector3{v[0], v[1], v[2]};
    }
    // This is the mean of the polygon's corners, not its centre of area.
    centre /= float(poly->vertCount);
    return NavNode{ref, centre, {closest[0], closest[1], closest[2]}};
}

// Finds the chain of polygons between the two nearest points, then pulls it tight into corners.
// The corners run between points on the mesh, not the raw start and end. Whenever it returns
// false, corners is empty.
bool NavGraph::FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& corners) const {
    corners.clear();
    State& s = *_state;
    const Vector3 extents{2, 4, 2};
    float from[3], to[3];
    const dtPolyRef startRef = s.Nearest(start, extents, from);
    const dtPolyRef endRef = startRef ? s.Nearest(end, extents, to) : 0;
    if (!startRef || !endRef) return false;
    dtPolyRef polys[maxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(s.query->findPath(startRef, endRef, from, to, &s.filter, polys, &polyCount, maxPathPolys)) ||
        polyCount == 0)
        return false;
    // Also true when the way has more than maxPathPolys polygons: Detour then keeps the part
    // nearest the start, and the path ends at the closest point on its last polygon.
    if (polys[polyCount - 1] != endRef) {
        // The end cannot be reached: go as near to it as the way allows.
        float nearest[3];
        if (dtStatusSucceed(s.query->closestPointOnPoly(polys[polyCount - 1], to, nearest, nullptr)))
            dtVcopy(to, nearest);
    }
    float straight[maxCorners * 3];
    int count = 0;
    if (dtStatusFailed(
            s.query->findStraightPath(from, to, polys, polyCount, straight, nullptr, nullptr, &count, maxCorners, 0)))
        return false;
    corners.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return !corners.empty();
}

// Ids count up from 1 and are not reused after a removal. The limit counts cuts that stand now,
// and both throws happen before an id is taken.
std::uint32_t NavGraph::AddCut(const Vector3& center, const Vector3& size, float yawDegrees) {
    State& s = *_state;
    if (s.cuts.size() >= std::size_t(s.settings.maxCuts))
        throw Error("navigation graph: {} cuts stand already", s.settings.maxCuts);
    const dtObstacleRef ref = s.Obstacle(center, size, yawDegrees);
    const std::uint32_t id = s.nextCut++;
    s.cuts.emplace(id, ref);
    return id;
}

// An unknown id throws here, whereas RemoveCut ignores it.
void NavGraph::MoveCut(std::uint32_t cut, const Vector3& center, const Vector3& size, float yawDegrees) {
    State& s = *_state;
    auto found = s.cuts.find(cut);
    if (found == s.cuts.end()) throw Error("navigation graph: there is no cut {}", cut);
    s.cache->removeObstacle(found->second);
    s.pending = true;
    found->second = s.Obstacle(center, size, yawDegrees);
}

void NavGraph::RemoveCut(std::uint32_t cut) {
    State& s = *_state;
    auto found = s.cuts.find(cut);
    if (found == s.cuts.end()) return;
    // Removal can be refused when Detour's request queue is full. Applying the waiting changes
    // empties the queue, so the second try has room.
    if (dtStatusFailed(s.cache->removeObstacle(found->second))) {
        s.Apply();
        s.cache->removeObstacle(found->second);
    }
    s.cuts.erase(found);
    s.pending = true;
}

// Many changes before one call cost a single rise of the version: ten moved cuts still add 1.
// Returns false and leaves the version alone when nothing has changed.
bool NavGraph::Update() {
    State& s = *_state;
    if (!s.pending) return false;
    s.pending = false;
    s.Apply();
    ++_version;
    return true;
}

// The mesh belongs to the graph, so the reference is good only while the graph lives, and its
// tiles change when cuts are applied.
const dtNavMesh& NavGraph::detourMesh() const { return *_state->mesh; }

}  // namespace Engine
