"""The shops' large pictures."""

from art.theme import icons, motifs, paint

PICTURES = {
    "shop_gold": (icons.pile, motifs.coin),
    "shop_monthly": (icons.calendar,),
    "shop_crown": (motifs.crown,),
}


def build(out):
    for name, drawing in PICTURES.items():
        out.picture(name, paint.icon(*drawing, size=320))
