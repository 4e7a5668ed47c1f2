#pragma once

void show_score_list();
