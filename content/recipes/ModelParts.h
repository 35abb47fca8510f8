#pragma once

// The parts of addModels, one per kind of model; each adds its meshes (and materials) to the registry.

namespace engine {
class AssetRegistry;
}

namespace content {
void addMaterials(engine::AssetRegistry& assets);
void addBullMeshes(engine::AssetRegistry& assets);
void addPersonMeshes(engine::AssetRegistry& assets);
void addPropMeshes(engine::AssetRegistry& assets);
void addMarkerMeshes(engine::AssetRegistry& assets);
void addBuildingMeshes(engine::AssetRegistry& assets);
void addStreetMeshes(engine::AssetRegistry& assets);
void addBullringMeshes(engine::AssetRegistry& assets);
void addTrackMeshes(engine::AssetRegistry& assets);
}
