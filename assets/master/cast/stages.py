"""Thirty stages in five regions, with their deployments. A region's sixth stage is held by its lord."""

# backdrop, its two common monsters, its lord
REGIONS = [
    ("meadow", (30001, 30002), 30003),
    ("forest", (30004, 30005), 30006),
    ("cavern", (30007, 30008), 30009),
    ("peaks", (30010, 30011), 30012),
    ("citadel", (30013, 30014), 30015),
]
STAGES_PER_REGION = 6
WAVES = 3
BOSS_WAVE = 9
TITLE_TEXT = 50000
FIELD_SLOTS = 6


def deployment(deploy_id, enemies, level):
    row = {"enemy_deploy_id": deploy_id}
    for position, enemy in enumerate(enemies, 1):
        row[f"enemy_deploy_enemy_id_{position}"] = enemy
        row[f"enemy_add_level_{position}"] = level
    return "enemy_deploy", row


def pack(monsters, size, first):
    return [monsters[(first + place) % len(monsters)] for place in range(size)]


def pack_size(stage):
    """Small enough at first for a lone starter."""
    return min(2 + stage // 4, FIELD_SLOTS)


def stage_rows(stage, backdrop, monsters, lord):
    first_deploy = stage * 100
    for wave in range(WAVES):
        reinforcements = 2 if wave == WAVES - 1 and pack_size(stage) == FIELD_SLOTS else 0
        yield deployment(first_deploy + wave + 1, pack(monsters, pack_size(stage) + reinforcements, wave), stage)

    guards = pack(monsters, pack_size(stage), stage)
    yield deployment(first_deploy + BOSS_WAVE, [lord] + guards[1:] if lord else guards, stage)
    yield "stage", {
        "stage_id": stage,
        "stage_title_string": TITLE_TEXT + stage,
        "stage_select_image": f"stage_{backdrop}",
        "stage_deploy_enemy_normal_start_id": first_deploy + 1,
        "stage_deploy_enemy_normal_end_id": first_deploy + WAVES,
        "stage_deploy_enemy_boss_id": first_deploy + BOSS_WAVE,
        "stage_normal_add_attack_percent": 100 * (stage - 1),
        "stage_normal_add_hp_percent": 100 * (stage - 1),
        "stage_boss_add_attack_percent": 2000 + 100 * stage,
        "stage_boss_add_defence_percent": 1000,
        "stage_boss_add_hp_percent": (0 if lord else 5000) + 100 * stage,
    }


def rows():
    for region, (backdrop, monsters, lord) in enumerate(REGIONS):
        for step in range(1, STAGES_PER_REGION + 1):
            stage = region * STAGES_PER_REGION + step
            yield from stage_rows(stage, backdrop, monsters, lord if step == STAGES_PER_REGION else None)
