"""Garage pieces around the outside services: the offers panel reached from the shop, the sign-in
button of the Ranking panel, the analytics setting and the close button of the new-day greeting."""
import garage_panels as gp
from nodes import comp
from widgets import ui, label

OFFERS = "ui/garage/coinoffers"
PANELS = [OFFERS]
# Hidden where the offer panel's close leaves it.
OFFERS_HIDDEN = (9990.0, 9990.0, 0.0)
REFILL_PRICE = 10000
SIGNIN_STATUS = "servicessigninstatus"
# What the shop's social-page button pays on each visit.
SOCIAL_BONUS = 50000


def grouped(n):
    """Coin amounts as the game groups them (1 000 .. 99 999 999)."""
    return "{:,}".format(n).replace(",", " ") if 1000 <= n < 100000000 else str(n)


SOCIAL_BONUS_LINE = "Our social page adds %s coins a visit." % grouped(SOCIAL_BONUS)


def _button(name, pos, size, caption, color, onclick, font=24, comps=None, caption_name="caption"):
    return ui(name, pos, size, [gp.rounded(color), comp("Button", onClick=onclick)] + (comps or []),
              children=[label(caption_name, caption, size, font, gp.WHITE)])


def _offer(op):
    return [{"target": "@coinoffers", "component": "coinoffer", "op": op}]


def coinoffers():
    """The offers panel, in the shop's place: a refill of the ride count for coins, the way back to
    the shop, a close."""
    size = (640, 400)
    info = label("servicesoffersinfo", "Fill the tank: five rides for %s coins." % grouped(REFILL_PRICE), (600, 50),
                 28, gp.WHITE, pos=(0, 70))
    note = label("servicesoffersnote", "The garage opens again once the tank is full.", (600, 40), 22, gp.DIM,
                 pos=(0, 22))
    refill = _button("servicesrefillbutton", (-140, -80), (240, 70), "Refill: %s" % grouped(REFILL_PRICE), gp.GREEN,
                     _offer("buygas"), font=26)
    shop = _button("servicesoffersshop", (140, -80), (240, 70), "Back to shop", gp.BLUE, _offer("openshop"), font=26)
    close = _button("servicesoffersclose", (size[0] / 2 - 34, size[1] / 2 - 34), (52, 52), "X", gp.RED,
                    _offer("close"), font=28)
    return gp.panel("coinoffers", OFFERS_HIDDEN, size, "Offers", [info, note, refill, shop, close],
                    comps=[comp("coinoffer", prize=REFILL_PRICE, refillbutton="servicesrefillbutton")])


def shop_offers_button():
    """In the shop, above its row of buttons: opens the offers panel in the shop's place."""
    return _button("servicesoffersbutton", (0, -92), (300, 44), "Offers: fill the tank", gp.GREY, _offer("show"),
                   font=22)


def signin_row():
    """The Ranking panel's sign-in; once signed in the shop opens and the line beside names the player."""
    signin = _button("servicessigninbutton", (-250, -190), (200, 56), "Sign in", gp.BLUE,
                     [{"target": "@LeaderboardManager", "component": "LeaderboardManager", "op": "kirjaaennenostoo"}],
                     font=26)
    status = label(SIGNIN_STATUS, "", (420, 44), 24, gp.DIM, pos=(80, -190), align=0)
    return [signin, status]


def settings_buttons(pos):
    """The analytics switch, at pos in the settings panel."""
    return [_button("servicesanalyticsbutton", pos, (360, 72), "Analytics: on", gp.BLUE,
                    [{"target": "", "component": "analyticstoggle", "op": "change"}], font=26,
                    comps=[comp("analyticstoggle")], caption_name="servicesanalyticstext")]


def newday_close(kit):
    """The back key closes the greeting through this, as it closes every panel."""
    return kit.button("servicesnewdayclose", (250, 25), (44, 44), "X", 12, gp.RED, font=22, hide=True)


def templates():
    return {OFFERS: coinoffers()}
