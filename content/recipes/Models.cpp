/*
 * Fills the registry with every kind of model by running one builder after another, materials
 * first and track meshes last.
 */
#include "content/recipes/Models.h"

#include "content/recipes/ModelParts.h"

namespace content {

void addModels(engine::AssetRegistry& assets) {
    addMaterials(assets);
    addBullMeshes(assets);
    addPersonMeshes(assets);
    addPropMeshes(assets);
    addMarkerMeshes(assets);
    addBuildingMeshes(assets);
    addStreetMeshes(assets);
    addBullringMeshes(assets);
    addTrackMeshes(assets);
}

}
