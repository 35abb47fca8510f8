# The advertising controller: one for the whole run. The main menu carries it, so it has loaded an
# advert before the wardrobe's button is first pressed; the wardrobe carries one too, for a game
# started there, and loses it at once when the menu's is alive.
def advert_controller():
    return {"name": "Adverts", "components": [{"type": "GoogleAdMobController",
        "AdRewardeVideoId": "corvalenta-rewarded-points", "AdRewardeInterStatiallId": "corvalenta-rewarded-break"}]}
