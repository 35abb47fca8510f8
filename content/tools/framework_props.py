# The character framework's part of the play scene: the bull's status and attack controller, the
# follow camera, the status bars, the spawn markers, the experience reward, and the pet level.
import math

PET_LEVEL = ("BullFight", 2)  # the calf joins the bull in this level
SPAWN_POINT = "PlayerSpawn"   # the bull's spawn point name; one marker per mode, only the active one is found

def find(objects, name):
    for o in objects:
        if o.get("name") == name or (o.get("template") == name and "name" not in o):
            return o
    raise KeyError(name)

def add_to_play_scene(objects, modes):
    bull = find(objects, "Bull")
    bull.setdefault("components", []).extend([
        {"type": "CharacterStatus", "spawnPointName": SPAWN_POINT, "maxExp": 100, "maxExpGrowth": 50},
        {"type": "AttackController"}])
    camera = find(objects, "PlayCamera")
    camera["components"].append({"type": "FollowCamera", "target": "@Bull"})
    objects.append(health_bars())
    levels = find(objects, "Levels")
    for mode, _number, (position, rotation), _people, _levels in modes:
        level_set = find(levels["children"], mode)
        level_set["children"].append({"name": SPAWN_POINT, "position": position, "rotation": rotation,
                                      "components": [{"type": "SpawnPlayerC"}]})
    success = find(find(objects, "Hud")["children"], "SuccessPanel")
    success["components"].append({"type": "GainEXPC", "expGain": 60})
    mode, number = PET_LEVEL
    pet_level = find(find(levels["children"], mode)["children"], "Level %d" % number)
    pet_level["children"].extend(pet_level_props("@Levels/%s/Level %d" % (mode, number)))

def health_bars():
    # Below the quest and counter texts of the top-left corner and the combo under them, clear of the
    # panels in the middle.
    top = 190
    return {"name": "Status Bars", "components": [{"type": "HealthBarC",
        "maxHpBar": "asset:hud_bar_frame", "hpBar": "asset:hud_bar_health", "mpBar": "asset:hud_bar_mana",
        "expBar": "asset:hud_bar_exp",
        "maxHpBarPosition": [10, 20 + top], "hpBarPosition": [124, 48 + top], "mpBarPosition": [124, 71 + top],
        "expBarPosition": [124, 94 + top], "levelPosition": [24, 60 + top], "maxHpBarWidth": 290,
        "textStyle": {"fontSize": 40, "color": [1.0, 0.85, 0.45, 1.0], "alignment": "center"},
        "hpTextStyle": {"fontSize": 15, "color": [1.0, 1.0, 1.0, 1.0], "alignment": "center"}}]}

def ring(radius, count, start=0.0):
    return [(round(math.sin(start + 2 * math.pi * i / count) * radius, 3), 0,
             round(math.cos(start + 2 * math.pi * i / count) * radius, 3)) for i in range(count)]

def pet_level_props(path):
    summon = {"name": "Calf Summon", "position": [-3, 0, -19], "components": [
        {"type": "ProjectileStatus", "sideTag": "Player", "shooter": "@Bull"},
        {"type": "SpawnPetC", "petTemplate": "template:Calf", "additionY": 0.3, "autoSetLvStatus": True,
         "maxLevel": 100,
         "minStatus": {"atk": 8, "def": 2, "matk": 2, "mdef": 2, "maxHP": 120, "maxMP": 0},
         "maxStatus": {"atk": 400, "def": 120, "matk": 100, "mdef": 100, "maxHP": 6000, "maxMP": 0}}]}
    gate_ring = {"name": "Gate Ring", "children": [
        {"template": "Waypoint", "name": "P%d" % i, "position": list(p)} for i, p in enumerate(ring(13, 8, math.pi / 8))]}
    blueprints = {"name": "Blueprints", "active": False, "children": [
        {"template": "CrowdRunner", "name": "Returning Runner", "components": [
            {"type": "MentalRunner", "_way": path + "/Gate Ring", "indexTarget": 0},
            {"type": "AudioSource", "clip": "asset:knockdown_cry_1"}]}]}
    gates = {"name": "Gates", "children": [
        {"name": "East Gate", "tag": "SpawnPoint", "position": [21, 0, 0], "rotation": [0, -90, 0]},
        {"name": "West Gate", "tag": "SpawnPoint", "position": [-22.5, 0, 0], "rotation": [0, 90, 0]}]}
    respawns = {"name": "Returns", "children": [
        {"name": "Return %d" % (i + 1), "components": [
            {"type": "RespawnMonsterC", "enemy": path + "/Blueprints/Returning Runner", "pointName": "SpawnPoint",
             "delay": delay, "randomPoint": 1.5}]} for i, delay in enumerate([8, 14, 20, 26, 32])]}
    banners = {"name": "Banners", "children": [banner("Banner %d" % (i + 1), p) for i, p in enumerate(ring(9, 6))]}
    hazards = {"name": "Pepper Barrels", "children": [
        pepper_barrel("Pepper Barrel %d" % (i + 1), p) for i, p in enumerate([(-8, 0, -14), (14, 0, 6), (-15, 0, 9)])]}
    return [summon, gate_ring, blueprints, gates, respawns, banners, hazards]

def banner(name, position):
    # A pennant on a thin pole: the bull runs straight through it.
    return {"name": name, "position": list(position), "components": [
        {"type": "BoxCollider", "size": [0.25, 3.0, 0.25], "center": [0, 1.5, 0]},
        {"type": "IgnorePlayerCollisionC"}],
        "children": [{"name": "Pole", "rotation": [-90, 0, 0], "scale": [1.5, 1.6, 3.4], "components": [
            {"type": "MeshRenderer", "mesh": "asset:flag_stick", "material": "asset:flag_pole"}], "children": [
            {"name": "Cloth", "components": [
                {"type": "MeshRenderer", "mesh": "asset:flag_sheet", "material": "asset:flag_cloth"}]}]}]}

def pepper_barrel(name, position):
    # Hot pepper spilled round a barrel: the bull smarts each time it runs into the patch.
    return {"name": name, "position": list(position), "components": [
        {"type": "BoxCollider", "size": [0.9, 1.1, 0.9], "center": [0, 0.55, 0]},
        {"type": "MeshRenderer", "mesh": "asset:barrel", "material": "asset:painted"}],
        "children": [{"name": "Sting", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 2.0, 3.0], "center": [0, 1.0, 0]},
            {"type": "DamageAreaC", "damage": 50}]}]}
